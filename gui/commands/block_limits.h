// The limits of a new or resized block, tested before anything changes: the
// block table's 99 records and the structured arrays of "G 1".  The koosurf
// imports and the block-sizing commands share them, and the words in which
// they say the block they laid.
#pragma once

#include <string>

#include "model/model_blocks.h"

namespace telvo {

// Records 1 to 99 of the block table.
inline constexpr int MaxBlocks = MaxBlockRecords - 1;

// A refusal: `lines` go to `boogie` and, as the status text, into Cwarning.
void RefuseWithLines(const char* lines);

// True (refused, with "Error: Too many blocks, at most 99") when the table
// is full.
bool RefuseTooManyBlocks();

// True (refused, with the two lines that ask for larger "G 1" values) when a
// block reaching grid lines iLast and jLast would not leave the two lines
// that the grid arrays keep beyond every block.
bool RefuseBlockBeyondGrid(int iLast, int jLast);

// "6 by 4 grid lines (i 2 to 6, j 8 to 11)": the grid lines of block r,
// its corner lines included.
std::string BlockGridLines(const BlockRecord& r);

}  // namespace telvo

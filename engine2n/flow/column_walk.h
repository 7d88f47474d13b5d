// The water columns of the ordinary blocks and the cells of the
// depth-averaged (hydrostatic) block that stand for them.  The hydrostatic
// block numbers its cells over blocks 1..NoBlocks-1 in record order, j
// outer, i inner, counting every column with a bottom cell; the walk here
// counts the same way, so a column finds its own cell by its position even
// where blocks are left out (nested blocks) or top cells are not in that
// order.
#pragma once

#include <string>

#include "model/model.h"

namespace telvo {

// Which blocks a caller takes its columns from; the others are counted only.
enum class ColumnBlocks {
  Ordinary,      // NestLevel 0, Type 0 (the multi-block driver's gathers)
  NotNestLevel1, // Type 0, NestLevel not 1 (the depth-averaged copy)
  Every          // every block's columns (a read that rebuilds the block)
};

// The number of counted columns of blocks 1..lastBlock, and the (i, j) of
// the column at position `pos` (0-based; the last one's when pos is beyond).
int WalkColumnCount(int lastBlock);
void WalkColumnAt(int lastBlock, int pos, int& i, int& j);

// The bottom cell of grid column (i, j), 0 outside the grid arrays (block
// records also come from grid files).
inline int ColumnBottomCell(int i, int j) {
  if (i < 0 || j < 0 || i >= GridZ.dim(0) || j >= GridZ.dim(1)) return 0;
  return (int)GridZ[i][j][0];
}

// Calls fn(top, da) for every column of the chosen blocks: its top cell and
// its depth-averaged cell.  Only where DepthAveragedBlockMatches().
template <typename Fn>
void ForDepthAveragedColumns(ColumnBlocks which, Fn fn) {
  int da = Blocks[NoBlocks].FirstCell;
  for (int b = 1; b <= NoBlocks - 1 && b < MaxBlockRecords; ++b) {
    const BlockRecord& r = Blocks[b];
    const bool taken = which == ColumnBlocks::Every ||
                       (r.Type == 0 && (which == ColumnBlocks::Ordinary ? r.NestLevel == 0 : r.NestLevel != 1));
    for (int j = r.JFirst; j <= r.JLast; ++j)
      for (int i = r.IFirst; i <= r.ILast; ++i) {
        const int bottom = ColumnBottomCell(i, j);
        if (bottom < 1) continue;
        if (taken && bottom <= NoCells) {
          int top = bottom;
          for (int steps = 0; Ccellt[top] > 0 && steps < NoCells; ++steps) top = Ccellt[top];
          fn(top, da);
        }
        ++da;
      }
  }
}

// Calls fn(c) for every cell of the column from its top cell down.
template <typename Fn>
void ForColumnDown(int top, Fn fn) {
  for (int steps = 0; top > 0 && steps < NoCells; ++steps, top = Ccellb[top]) fn(top);
}

// The last block is a depth-averaged block (Type 1) with one cell per
// column of the walk.
bool DepthAveragedBlockMatches();

// True, after writing the refusal to `boogie` and the status text and
// setting `ErrorFlag` 1 and `WaterflowBusy` 0, when the last block is not a
// depth-averaged block (Type 1) or its cell count differs from the walk's.
bool DepthAveragedBlockRefused();
// The line of that refusal in `boogie`, "" when the block matches; the status
// text it sets.  Changes nothing.
std::string DepthAveragedBlockRefusal();
constexpr const char* kNoDepthAveragedBlock = "Error: no depth-averaged block  ";

}  // namespace telvo

// The computation ranges of a sediment run: the cells, faces and bed
// columns each step works on, and the blocks marked `Active`.
#pragma once

namespace telvo {

// Cells 1..NoCells, faces 1..NoSurfaces, columns 1..NoColumns, and `Active`
// 1 for exactly the blocks of the base grid (`GridLevel` 0).
void SedimentWholeGrid();

// The flow of "G 25" pass p: only the listed blocks whose value is p are
// active; the ranges run from the first one's starts to the last one's
// ends.  False (and `CellFirst` 0) when no block has value p: the pass then
// has nothing to compute.  Without a "G 25" list, the whole grid and true.
bool SelectPassBlocks(int p);

// The sediment computation's blocks, by "F 188": 0 the whole grid, -1 the
// nested blocks (`NestLevel` 1 or more), b block b alone.
void SelectSedimentBlocks();

// True when "F 188" selects at least one block: 0, -1 with a nested block,
// or a block number 1..NoBlocks.
bool F188SelectsBlock();

// True when a flow pass of the steps has a block to compute on (every pass
// from 1 to G25PassCount whose value a listed block has).
bool AnyPassSelectsBlock();

// The largest "G 25" pass value, at least 1.
int G25PassCount();

}  // namespace telvo

// The per-block skeleton that every cell rule shares: block start and end,
// column numbering, the cell loop and the capacity test after each cell.
#pragma once

namespace telvo {

// The adaptive-level extra block: a record after block 1 marked WetDryBlock.
// Its own builder makes its cells after the rules.  Block 1 may carry the
// mark too (wetting and drying of "F 236" 1); it is an ordinary grid block.
bool IsAdaptiveRecord(int b);
// The coarser copies of the multi-level driver (GridLevel 2 and more): the
// cell rules build from the grid's own blocks, and a build drops them.
bool IsGridLevelRecord(int b);

// The records no cell rule builds: the hydrostatic block (Type 1, made after
// the rules), the adaptive-level block and the grid-level copies.
bool RuleSkipsBlock(int b);

// FirstCell/FirstSurface/FirstPoint of block b from the current counts.
void BlockStart(int b);
// LastCell/LastSurface/LastPoint of block b from the current counts.
void BlockEnd(int b);

// Numbers the cells of block b column by column (j outer, i inner), the n =
// ColNoCellsUsed cells of a column at the top levels nk - n + 1..nk (a box
// block gives every column NoLevels cells).  Slot 0 of GridZ gets the first
// cell's number only for a column that gets cells, and with `unmarkedOnly`
// only when its ColumnMarkGrid is 0.
void NumberBlockColumns(int b, bool unmarkedOnly);

// Makes the numbered cells of block b, corner levels from GridZ at k - 1 and
// k, testing the capacities after each cell.  0, or the build's negative
// result after the capacity lines have gone to `boogie`.
int MakeBlockCellsFromLevels(int b);

// Whether a count has reached its "F 65" capacity (one short of the array).
bool CellListFull();
// The capacity test made after each cell: 0 while there is room, otherwise
// the four `boogie` lines and minus the largest of the three counts.
int CellCapacityResult();

}  // namespace telvo

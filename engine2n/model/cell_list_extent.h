// How much of the per-cell, per-face and pair tables a grid of this process
// may have written: the largest counts any grid has had.  The clears before
// and after a build cover these entries and a few spare ones behind them,
// never the whole "F 65" capacity, so that capacity no grid used stays
// untouched memory.
#pragma once

#include "model/array.h"

namespace telvo {

// Raises the marks to the live counts.  Called wherever the counts are about
// to be lowered or replaced: before a build clears, when a build or a read of
// the grid file fails, before a read sets the file's counts.
void NoteCellListExtent();
// Raises the cell mark to `lastCell` for a writer of cells behind the live
// count (the multigrid's coarse cells, numbered after NoCells without raising
// it): the next build then clears their types and links as well.
void NoteCellEntriesWritten(idx_t lastCell);
// Entries [0, n) of a table to clear: the marks or the live counts, whichever
// is larger, with the spare entries a build reads behind them (a cell made
// at the end adds up to 6 faces).  Not bounded by the capacity:
// Array::zero_first bounds it.
idx_t CellEntriesUsed();
idx_t FaceEntriesUsed();
idx_t PairEntriesUsed();

}  // namespace telvo

/*
 * Keeps three process-wide marks that only rise, and sizes the table clears from the larger of
 * mark and live count.
 */
#include "model/cell_list_extent.h"

#include <algorithm>

#include "model/model.h"

namespace telvo {

namespace {
idx_t CellsMark = 0, FacesMark = 0, PairsMark = 0;
constexpr idx_t CellSpare = 2, FaceSpare = 8, PairSpare = 2;

// A negative count reads as 0.
idx_t Live(int a, int b) { return std::max<idx_t>(std::max(a, b), 0); }
}  // namespace

void NoteCellListExtent() {
  CellsMark = std::max(CellsMark, Live(NoCells, NoCellsSaved));
  FacesMark = std::max(FacesMark, Live(NoSurfaces, NoSurfacesGrid));
  PairsMark = std::max(PairsMark, Live(NoConnSurfaces, NoConnSurfacesGrid));
}

// A lastCell below the mark changes nothing.
void NoteCellEntriesWritten(idx_t lastCell) { CellsMark = std::max(CellsMark, lastCell); }

// The + 1 takes in the entry numbered by the count itself: 100 cells give 103, entries 0 to 102.
idx_t CellEntriesUsed() { return std::max(CellsMark, Live(NoCells, NoCellsSaved)) + 1 + CellSpare; }
idx_t FaceEntriesUsed() { return std::max(FacesMark, Live(NoSurfaces, NoSurfacesGrid)) + 1 + FaceSpare; }
idx_t PairEntriesUsed() { return std::max(PairsMark, Live(NoConnSurfaces, NoConnSurfacesGrid)) + 1 + PairSpare; }

}  // namespace telvo

// What the bed-layer routines share: the columns and sizes they may visit,
// the masses they book in the sediment balance and the checks that end
// their column.
#pragma once

namespace telvo {

// The columns ColumnStart..ColumnEnd kept inside the bed-column arrays.
struct ColumnRange {
  int first, last;
};
ColumnRange BedLayerColumns();

// Calls visit(c, col) for every column of BedLayerColumns() whose bottom
// cell c is a cell of the list.
template <typename Visit>
void ForEachBottomCell(Visit&& visit);

// Calls visit(i, j, col) for every grid column (i, j) of the ordinary
// level-0 blocks whose `pointbed` number col is a column of the bed-layer
// table: blocks in order, i outer, j inner.  With `columnOf`, col is
// columnOf(i, j) in place of `pointbed`'s (a numbering still to come).
template <typename Visit>
void ForEachGridBedColumn(Visit&& visit);
template <typename Visit, typename ColumnOf>
void ForEachGridBedColumn(Visit&& visit, ColumnOf&& columnOf);

// NoSizes kept inside the size rows of the bed and concentration arrays and
// the routines' scratch (sizes 1..20).
int BedLayerSizes();
constexpr int MaxBedLayerSizes = 20;

// The bottom cell of column c, or 0 when the column has none or no area to
// put a bed change on (it is then skipped with `BedMove` 0).
int BedLayerCell(int c);

// Mass (kg) of a bed thickness over the column's area: thickness x `Barea`
// x 1000 x "F 26" x `SedimentDensity`.
double BedThicknessMass(int c, double thickness);

// Adds the bed change dz of size i at column c to `SizeBedChangeMass`[i].
void BookSizeBedChange(int i, int c, double dz);

// `Bgridi` and `Bgridj` of column c for the messages (0 before the first
// rebuild has made them).
int ColumnGridI(int c);
int ColumnGridJ(int c);

// "Error, negative bed layer at i,j=%d %d\n" and the end of the process
// with -44 when the active layer of column c is negative.
void StopOnNegativeBedLayer(int c, double thickness);

}  // namespace telvo

#include <algorithm>

#include "model/model.h"
#include "sediment/bed_top_layer.h"

namespace telvo {

template <typename Visit>
void ForEachBottomCell(Visit&& visit) {
  const ColumnRange r = BedLayerColumns();
  for (int col = r.first; col <= r.last; ++col)
    if (IsCell(Bcell[col])) visit(Bcell[col], col);
}

template <typename Visit, typename ColumnOf>
void ForEachGridBedColumn(Visit&& visit, ColumnOf&& columnOf) {
  if (pointbed.empty() || BSedDistrib.empty()) return;
  for (int b = 1; b <= std::min(NoBlocks, MaxBlockRecords - 1); ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.Type != 0 || r.GridLevel != 0) continue;
    for (int i = r.IFirst; i <= r.ILast; ++i)
      for (int j = r.JFirst; j <= r.JLast; ++j) {
        if (i < 0 || j < 0 || i >= (int)pointbed.dim(0) || j >= (int)pointbed.dim(1)) continue;
        // A grid point without a bed column has no layers.
        const int col = columnOf(i, j);
        if (col >= 1 && col < (int)BSedDistrib.dim(2)) visit(i, j, col);
      }
  }
}

template <typename Visit>
void ForEachGridBedColumn(Visit&& visit) {
  ForEachGridBedColumn(visit, [](int i, int j) { return pointbed[i][j]; });
}

}  // namespace telvo

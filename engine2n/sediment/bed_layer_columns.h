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

#include "model/model.h"
#include "sediment/bed_top_layer.h"

namespace telvo {

template <typename Visit>
void ForEachBottomCell(Visit&& visit) {
  const ColumnRange r = BedLayerColumns();
  for (int col = r.first; col <= r.last; ++col)
    if (IsCell(Bcell[col])) visit(Bcell[col], col);
}

}  // namespace telvo

// Gradients of a cell quantity on a terrain-following cell list: the value of
// a quantity in another column at a cell's own centre elevation, and the
// volume integral of its x, y or z derivative over a cell.  Both only read
// shared arrays, so any number of threads may call them at once.
#pragma once

#include "model/array.h"

namespace telvo {

// A read-only view of a per-cell quantity: a field (`Pres`) or one row of a
// table (`CStress`[4]).  Index checks as in the array it views.
struct CellValues {
  const double* p;
  idx_t n;
  CellValues(const Array1<double>& a) : p(a.data()), n(a.size()) {}
  CellValues(const ArraySlice<double, 1>& row) : p(row.data()), n(row.dims[0]) {}
  double operator[](idx_t i) const {
    TELVO_CHECK_INDEX(i, n);
    return p[i];
  }
};

// The lateral neighbour on one side (`Ccelle`, `Ccellw`, `Ccelln` or
// `Ccells`) of the bottom cell of `cell`'s column; 0 when the run has no
// bed-column arrays, the cell has no column or the column no bottom cell.
int BottomCellNeighbour(const Array1<int>& side, int cell);

// The value of `values` in the column of cell `col` at the centre elevation
// of cell `ref`: linear between the two centres around it; beyond the centre
// of the column's end cell, the value at the elevation mirrored about that
// centre.  values[col] when `col` lies at that elevation or has no cell on
// the side towards it.
double ValueAtElevation(CellValues values, int ref, int col);

// The derivative of `values` along x (type 1), y (2) or the vertical (3),
// integrated over `cell` (the quantity's unit times m²); 0 for other types.
// Lateral differences compare the neighbour columns at the cell's own centre
// elevation.  A missing lateral neighbour is taken from the bottom cell of
// the cell's column when the bed-column arrays exist; otherwise it stays
// missing.
double CellGradient(CellValues values, int type, int cell);

}  // namespace telvo

// How the flow steps read the neighbour links of the cell list.  A link names
// a cell when it is above 0; 0 is "none" and a negative entry a marker that
// is not a cell.  Neither is ever used as an index: element 0, which belongs
// to no cell, is read in their place.
#pragma once

#include "model/model.h"

namespace telvo {

inline bool IsCellLink(int n) { return n > 0; }
inline int CellOrZero(int n) { return n > 0 ? n : 0; }

// The bottom cell of c's column (c itself when it has no cell below).
inline int ColumnBottom(int c) {
  // The bound stops a walk on links that run in a circle.
  for (int steps = 0; IsCellLink(Ccellb[c]) && steps < NoCells; ++steps) c = Ccellb[c];
  return c;
}

// Calls fn(c) for every cell from b upward through Ccellt.
template <typename Fn>
void ForCellsUp(int b, Fn fn) {
  for (int steps = 0; IsCellLink(b) && steps < NoCells; ++steps, b = Ccellt[b]) fn(b);
}

// Sum of f over the cells from b upward.
template <typename Fn>
double SumUp(int b, Fn f) {
  double s = 0.0;
  ForCellsUp(b, [&](int c) { s += f(c); });
  return s;
}

// Number of lateral neighbour entries of c that are cells.
inline int LateralCells(int c) {
  return IsCellLink(Ccelle[c]) + IsCellLink(Ccellw[c]) + IsCellLink(Ccelln[c]) + IsCellLink(Ccells[c]);
}

}  // namespace telvo

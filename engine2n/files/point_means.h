// Values at the corner points of the cell list for the unstructured VTK
// files: the plain mean of cell values over the cells that have a point's
// mapped point (PointMap) as a corner.  Two searches find those cells: the
// four grid columns around the point's structured node (ColumnMean), or
// every cell (AllCellsMean).  The caller holds PointArraysLock and has run
// FillPointIndices and BuildPointMap for the file.
#pragma once

#include <initializer_list>

#include "model/array.h"

namespace telvo {

// The means at point p of up to three cell arrays, with one count, over the
// cells of the four columns around the node of p's mapped point that touch
// it there; 0 where no cell counts.  A column is searched over the nk + 1
// numbers from its bottom cell, never past the cell list.
void ColumnMean(int p, std::initializer_list<const Array1<double>*> arrays, double* means);

// The all-cells means in one pass: every cell adds its values to each of its
// distinct corner points, in cell order, in PointMeanSums and PointMeanCount, so
// that each sum is the one a scan of all cells per point would form.
// `values(c, v)` puts the `components` (1 to 3) values of cell c into v.
// The cells the one pass covers.
int AllCellsCount();
// ClearPointSums returns the points that have entries.
int ClearPointSums(int components);
void AddCellToCorners(int c, const double* v, int components, int points);
template <class CellValues>
void SumOverAllCells(int components, CellValues values) {
  const int points = ClearPointSums(components);
  const int cells = AllCellsCount();
  double v[3] = {};
  for (int c = 1; c <= cells; ++c) {
    values(c, v);
    AddCellToCorners(c, v, components, points);
  }
}
// The mean of component k at point p, read at p's mapped point.
double AllCellsMean(int p, int k);

}  // namespace telvo

// Values at the corner points of the cell list for the unstructured VTK
// files: the plain mean of cell values over the cells that have a point's
// mapped point (PointMap) as a corner.  Two searches find those cells: the
// four grid columns around the point's structured node (ColumnMean), or
// every cell (AllCellsMean).  The caller holds PointArraysLock and has run
// FillPointIndices and BuildPointMap for the file.
#pragma once

#include <initializer_list>

#include "model/array.h"
#include "model/model_faces.h"

namespace telvo {

// The cells of the four columns around the node of p's mapped point that
// have it as a corner, at most two per column; returns their count.  A column
// is searched over the nk + 1 numbers from its bottom cell, never past the
// cell list.
int ColumnCellsAtPoint(int p, int (&cells)[8]);

// The means at point p of up to three cell arrays over ColumnCellsAtPoint,
// with one count; 0 where no cell counts.
void ColumnMean(int p, std::initializer_list<const Array1<double>*> arrays, double* means);

// The all-cells means in one pass: every cell adds its values to each of its
// distinct corner points, in cell order, in PointMeanSums and PointMeanCount, so
// that each sum is the one a scan of all cells per point would form.
// `values(c, v)` puts the `components` (1 to PointMeanRows) values of cell c
// into v.
// The cells the one pass covers.
int AllCellsCount();
// ClearPointSums returns the points that have entries.
int ClearPointSums(int components);
void AddCellToCorners(int c, const double* v, int components, int points);
template <class CellValues>
void SumOverAllCells(int components, CellValues values) {
  const int points = ClearPointSums(components);
  const int cells = AllCellsCount();
  double v[PointMeanRows] = {};
  for (int c = 1; c <= cells; ++c) {
    values(c, v);
    AddCellToCorners(c, v, components, points);
  }
}
// The mean of component k at point p, read at p's mapped point.
double AllCellsMean(int p, int k);

}  // namespace telvo

/*
 * Measures a column's depth twice, from the grid levels at its corners and from its stacked cells,
 * and compares the two. When they differ beyond rounding, the figures follow the grid levels. A
 * negative grid depth marks a column that cannot be matched, and callers then keep the cell
 * values.
 */
#include "model/figure_depth.h"

#include <algorithm>
#include <cmath>

#include "model/model.h"

namespace telvo {

namespace {

bool HoldsPoint(int i, int j, int k) {
  return !GridZ.empty() && i >= 0 && j >= 0 && k >= 0 && i < GridZ.dim(0) && j < GridZ.dim(1) && k < GridZ.dim(2);
}

}  // namespace

double GridColumnDepth(int bottom) {
  if (bottom < 1 || bottom > NoCells || bottom >= Ccolumn.size()) return -1.0;
  const int col = Ccolumn[bottom];
  if (col < 1 || col > NoColumns || col >= Bgridi.size() || col >= Bgridj.size()) return -1.0;
  const int i = Bgridi[col], j = Bgridj[col], nk = NoGridLinesK;
  // Entry 0 of the third index is compared as a cell number, not a level; levels start at 1.
  if (i < 1 || j < 1 || nk < 1 || !HoldsPoint(i, j, nk) || (int)GridZ[i][j][0] != bottom) return -1.0;
  double depth = 0.0;
  for (int a = i - 1; a <= i; ++a)
    for (int b = j - 1; b <= j; ++b) depth += GridZ[a][b][nk] - GridZ[a][b][1];
  return 0.25 * depth;
}

namespace {

// Cells built on the levels add up to their depth within rounding.
bool Differ(double grid, double cells) { return std::fabs(grid - cells) > 1e-9 * std::max(grid, 1.0); }

// The heights of the cells from `bottom` up, each cell once at most.
double CellsDepth(int bottom) {
  double depth = 0.0;
  // The step count ends the walk even if Ccellt links form a loop.
  for (int c = bottom, steps = 0; c >= 1 && c <= NoCells && c < Ccellt.size() && steps <= NoCells;
       c = Ccellt[c], ++steps)
    depth += 2.0 * (c < Ckdist.size() ? Ckdist[c] : 0.0);
  return depth;
}

}  // namespace

double FigureDepth(int bottom, double cellsDepth) {
  const double grid = GridColumnDepth(bottom);
  // Written as a negation so that a NaN depth also falls back on the cells.
  if (!(grid > 0.0)) return cellsDepth;
  return Differ(grid, cellsDepth) ? grid : cellsDepth;
}

bool CellsOffGridLevels() {
  for (int col = 1; col <= NoColumns && col < Bcell.size(); ++col) {
    const int bottom = Bcell[col];
    const double grid = GridColumnDepth(bottom);
    if (grid > 0.0 && Differ(grid, CellsDepth(bottom))) return true;
  }
  return false;
}

double FigureHeight(int bottom, double cellsDepth, double cellsHeight) {
  const double depth = FigureDepth(bottom, cellsDepth);
  // With cells adding up to 2.0 and a grid depth of 3.0, a height of 0.5 becomes 0.75.
  return depth == cellsDepth || !(cellsDepth > 0.0) ? cellsHeight : cellsHeight * (depth / cellsDepth);
}

}  // namespace telvo

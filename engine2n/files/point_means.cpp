/*
 * Averages cell values at points in two ways. ColumnMean looks up the cells of one point at a time
 * in the columns around its node. AllCellsMean reads sums built by one pass over the cells, so
 * ClearPointSums must come first, then AddCellToCorners, then the reads. The sums are kept per
 * actual corner point, and PointMap is applied only when a mean is read.
 */
#include "files/point_means.h"

#include <algorithm>

#include "files/extra_var_values.h"
#include "model/model.h"

namespace telvo {

namespace {

// Points whose per-point entries exist.
int PointRoom() {
  // Entry 0 belongs to no point, so a shortest array of size 11 leaves room for points 1 to 10.
  const idx_t room = std::min({PointI.size(), PointJ.size(), PointMap.size(), PointMeanCount.size(),
                               PointMeanSums.empty() ? (idx_t)0 : PointMeanSums.dim(1)}) -
                     1;
  return (int)std::max<idx_t>(0, std::min<idx_t>(NoPoints, room));
}

bool IsPoint(int p) { return p >= 1 && p <= PointRoom(); }

int Mapped(int p) {
  const int m = PointMap[p];
  return IsPoint(m) ? m : p;
}

// A cell past the end of the array adds 0.0 but still counts in the divisor of ColumnMean.
double CellValue(const Array1<double>& a, int c) { return c < a.size() ? a[c] : 0.0; }

struct ColumnSearch {
  int di, dj;
  const Array1<int>* cornerA;
  const Array1<int>* cornerB;
};

// Column (i, j) has node (i - 1, j - 1) at its corners 1 and 5 and node (i, j) at 3 and 7. So node
// (3, 4) is sought at corners 1 and 5 of column (4, 5), and at 3 and 7 of column (3, 4).
const ColumnSearch kColumns[4] = {
    {1, 1, &Cpoint1, &Cpoint5},
    {0, 0, &Cpoint3, &Cpoint7},
    {0, 1, &Cpoint2, &Cpoint6},
    {1, 0, &Cpoint4, &Cpoint8},
};

}  // namespace

int AllCellsCount() {
  const idx_t room = std::min({Cpoint1.size(), Cpoint2.size(), Cpoint3.size(), Cpoint4.size(), Cpoint5.size(),
                               Cpoint6.size(), Cpoint7.size(), Cpoint8.size()}) -
                     1;
  return (int)std::max<idx_t>(0, std::min<idx_t>(NoCells, room));
}

int ColumnCellsAtPoint(int p, int (&cells)[8]) {
  int n = 0;
  if (!IsPoint(p)) return 0;
  // The cells of m lie around m's own node; p's node is the same one
  // wherever the joined blocks share a grid line.
  const int m = Mapped(p), i = PointI[m], j = PointJ[m];
  const int last = AllCellsCount();
  for (const ColumnSearch& s : kColumns) {
    const int c0 = GridColumnBottom(i + s.di, j + s.dj);
    if (c0 == 0) continue;
    const int top = (int)std::min<idx_t>((idx_t)c0 + NoGridLinesK, last);
    for (int c = c0; c <= top && n < 8; ++c)
      if ((*s.cornerA)[c] == m || (*s.cornerB)[c] == m) cells[n++] = c;
  }
  return n;
}

void ColumnMean(int p, std::initializer_list<const Array1<double>*> arrays, double* means) {
  const int n = (int)std::min<std::size_t>(arrays.size(), 3);
  double sums[3] = {};
  int cells[8];
  const int count = ColumnCellsAtPoint(p, cells);
  for (int q = 0; q < count; ++q) {
    int k = 0;
    for (const Array1<double>* a : arrays)
      if (k < n) sums[k++] += CellValue(*a, cells[q]);
  }
  // The 1e-20 gives 0 where no cell was found and is lost in rounding for a count of 1 or more.
  for (int k = 0; k < n; ++k) means[k] = sums[k] / (count + 1e-20);
}

int ClearPointSums(int components) {
  const int points = PointRoom();
  if (points == 0) return 0;
  for (int q = 0; q <= points; ++q) {
    for (int k = 0; k < components && k < PointMeanSums.dim(0); ++k) PointMeanSums[k][q] = 0.0;
    PointMeanCount[q] = 0;
  }
  return points;
}

// The corner arrays are read unchecked, so c must lie within 1 to AllCellsCount. `points` is what
// ClearPointSums returned; a 0 drops every corner.
void AddCellToCorners(int c, const double* v, int components, int points) {
  const int corners[8] = {Cpoint1[c], Cpoint2[c], Cpoint3[c], Cpoint4[c],
                          Cpoint5[c], Cpoint6[c], Cpoint7[c], Cpoint8[c]};
  const int rows = std::min<int>(components, (int)PointMeanSums.dim(0));
  for (int a = 0; a < 8; ++a) {
    const int q = corners[a];
    // A cell counts once for a point it has as several corners.
    if (q < 1 || q > points || std::find(corners, corners + a, q) != corners + a) continue;
    for (int k = 0; k < rows; ++k) PointMeanSums[k][q] += v[k];
    ++PointMeanCount[q];
  }
}

double AllCellsMean(int p, int k) {
  if (!IsPoint(p) || k < 0 || k >= PointMeanSums.dim(0)) return 0.0;
  const int m = Mapped(p);
  return PointMeanSums[k][m] / (PointMeanCount[m] + 1e-20);
}

}  // namespace telvo

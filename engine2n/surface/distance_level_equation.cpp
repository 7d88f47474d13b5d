/*
 * Finds one level correction per water column, kept on its bottom cell. Assembly clears the
 * coefficients, refreshes depth and Froude number, fills a row for each stored bottom cell and
 * then holds the reference columns. The solve that follows turns the corrections into new corner
 * levels.
 */
#include "surface/distance_level_equation.h"

#include <algorithm>
#include <cmath>

#include "flow/cell_links.h"
#include "model/model.h"
#include "surface/column_depth_froude.h"
#include "surface/corner_cells.h"
#include "surface/level_equation_ties.h"
#include "surface/neighbour_ring.h"
#include "surface/surface_limiter.h"

namespace telvo {

namespace {

double TopLevel(int x) { return Czcenter[x] + Ckdist[x]; }

// The row of bottom cell c.
void ColumnRow(int c) {
  const double Fr = Bfroude[Ccolumn[c]];
  const int ct = ColumnTopCell(c);
  int t[8];
  NeighbourRing(c, t);
  for (int& x : t) x = ColumnTopCell(x);
  const double u = Cvelx[ct], v = Cvely[ct];
  const double g = 1.0 / std::sqrt(u * u + v * v + 1e-20);
  // Ckdist is half a cell's height, so twice its sum over the column is the water depth.
  const double h = 2.0 * SumUp(c, [](int x) { return Ckdist[x]; });
  Cap[c] = 1e-20;
  Csource[c] = 0.0;
  const double M = SurfaceMaxChange;
  double weights = 0.0;
  for (int k = 0; k < 8; ++k) {
    double a = 0.0;
    if (t[k] != 0) {
      const double dx = Cxcenter[t[k]] - Cxcenter[ct], dy = Cycenter[t[k]] - Cycenter[ct];
      const double e = 1.0 / std::sqrt(dx * dx + dy * dy + 1e-20);
      const double cosine = (dx * u + dy * v) * e * g;
      // Pascals over 9810 are metres of water: 981 Pa across 10 m is 0.1 m, a slope of 0.01 before
      // the limit M.
      const double slope = std::min(std::max((Pres[ct] - Pres[t[k]]) * e / 9810.0, -M), M);
      const double w = 1.0 / (e + 1e-20);
      double r = TopLevel(t[k]) - TopLevel(ct) + slope * w;
      if (cosine < 0.0) r = std::max(r, -h);
      a = w * SurfaceLimiter(cosine, Fr);
      Csource[c] += r * a;
      Cap[c] += a;
      weights += a;
    }
    RingCoefficient(k, c) = a;
  }
  // Comes after the loop, because a hold replaces the Cap and Csource summed there.
  HoldWeightlessOutflowColumn(c, weights, Fr);
}

}  // namespace

void AssembleDistanceLevelEquation() {
  Ckdist[0] = 0.0;
  ClearLevelEquation(CellFirst, CellLast, true);
  // The rows read Bfroude, so it must be up to date before the first of them.
  for (int b = 1; b <= SurfaceBlockCount(); ++b)
    if (Blocks[b].GridLevel == 0) ColumnDepthFroude(Blocks[b].FirstColumn, Blocks[b].LastColumn);
  ForActiveBlockPoints(true, [](int i, int j, const BlockRecord&) {
    const int c = StoredBottomCell(i, j);
    if (c >= 1) ColumnRow(c);
  });
  // The ties come last: ColumnRow resets Cap and Csource and would wipe out an earlier hold.
  TieReferenceColumn();
  TieGroupColumns(RefDischargeGroup, ZRef);
}

void DistanceLevelEquation() {
  ReferencePointCopyAtZRef();
  AssembleDistanceLevelEquation();
  SolveLevelCorrections(8, CellFirst, CellLast, PrintLetter == 'E');
}

}  // namespace telvo

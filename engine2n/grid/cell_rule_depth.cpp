/*
 * Turns point depths into level counts, these into numbered columns, and columns into corner
 * levels and side links. Point counts must exist before column counts, and column counts before
 * numbering. Links read neighbouring columns' cell numbers, so the callers number a whole block
 * before making its cells.
 */
#include "grid/cell_rule_depth.h"

#include <algorithm>
#include <cmath>

#include "model/model.h"

namespace telvo {

double PointDepth(int i, int j) { return GridZ[i][j][NoGridLinesK] - GridZ[i][j][1]; }

int PowerLevelCount(double d, double D, double e) {
  const int nk = NoGridLinesK;
  // With nk = 12, e = 1 and d / D = 0.5 the term is 5 and the count 7.
  double term = D > 0.0 ? (nk - 2) * std::pow(d / D, e) : 0.0;
  if (!std::isfinite(term) || term < 0.0) term = 0.0;
  const double n = std::clamp(std::trunc(term) + 2.0, 1.0, (double)nk);
  return (int)n;
}

int ThresholdLevelCount(double d, double D, double e) {
  if (d < MinDepth1) return 1;
  if (d < MinDepth2) return 2;
  return PowerLevelCount(d, D, e);
}

int ColumnCountFromCorners(int i, int j) {
  return std::max({ColNoCells[i - 1][j - 1], ColNoCells[i][j - 1], ColNoCells[i][j], ColNoCells[i - 1][j]}) - 1;
}

void SetColumnCounts(const BlockRecord& r) {
  for (int j = r.JFirst; j <= r.JLast; ++j)
    for (int i = r.IFirst; i <= r.ILast; ++i) ColNoCellsUsed[i][j] = ColumnCountFromCorners(i, j);
}

void NumberFromTheSurface(const BlockRecord& r) {
  const int nk = NoGridLinesK;
  for (int j = r.JFirst; j <= r.JLast; ++j)
    for (int i = r.IFirst; i <= r.ILast; ++i) {
      for (int k = 1; k <= nk; ++k) GridCell[i][j][k] = 0;
      int& u = ColNoCellsUsed[i][j];
      if (u < 1) continue;
      // Slot 0 takes the number the lowest cell is about to get, so it is set before NoCells
      // advances.
      GridZ[i][j][0] = (double)(NoCells + 1);
      if (r.FixedLevels != 1) {
        u = r.NoLevels;
        GridZ[i][j][nk] = r.BlockLevel;
        GridZ[i][j][1] = r.BlockLevel - r.BlockDepth;
      }
      for (int k = nk - u + 1; k <= nk; ++k) GridCell[i][j][k] = ++NoCells;
    }
}

double LayerFraction(double t) {
  if (t < 1e-10) return 0.0;
  if (t > 0.99999) return 1.0;
  return t;
}

double LevelBelowSurface(int pi, int pj, double t) {
  const double zb = GridZ[pi][pj][1], zs = GridZ[pi][pj][NoGridLinesK];
  if (zb > zs) t = 0.0;
  return t * zb + (1.0 - t) * zs;
}

void LevelsAboveBottomLayer(const CellSpot& s, int, int pi, int pj, double& bottom, double& top) {
  const int nk = NoGridLinesK;
  const double den = (ColNoCells[pi][pj] - 1) + 1e-10;
  double t = (nk - s.k + 1) / den;
  // Under a four-cell column a corner of 3 levels has den 2: the lowest cell spans fractions 1 to
  // 0.5, the next two have no height at 0.5, and the top cell spans 0.5 to 0.
  if (s.m > 1) t = std::min(t, 1.0 - 1.0 / den);
  bottom = LevelBelowSurface(pi, pj, LayerFraction(t));
  t = std::min((nk - s.k) / den, 1.0 - 1.0 / den);
  top = LevelBelowSurface(pi, pj, LayerFraction(t));
}

int LinkAcross(const CellSpot& s, int ni, int nj, bool edge, bool levelByLevel) {
  const int u = ColNoCellsUsed[ni][nj];
  if (edge || u <= 0) return 0;
  const auto column = GridCell[ni][nj];
  if (levelByLevel || u == s.u) return column[s.k];
  if (s.m == 1) return column[NoGridLinesK - u + 1];
  if (u > s.u) return column[s.k];
  // With 5 cells here and 3 there, cell 1 has already met the lowest cell, so cells 2 and 3 get no
  // link and cells 4 and 5 meet their own level.
  return s.m > s.u - u + 1 ? column[s.k] : 0;
}

}  // namespace telvo

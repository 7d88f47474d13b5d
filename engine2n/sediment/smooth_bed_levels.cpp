#include "sediment/smooth_bed_levels.h"

#include <algorithm>
#include <cmath>

#include "discret/cos_angle_2d.h"
#include "model/model.h"
#include "sediment/bed_grid_points.h"
#include "sediment/bed_layer_columns.h"
#include "sediment/bed_top_layer.h"

namespace telvo {

namespace {

// The time scale of bed-form migration over the column of bottom cell c.
double BedformTimeScale(int c) {
  const double h = ColumnWaterDepth(c);
  return (h * Bformheight[CellColumn(c)] * 7.3 * 0.5) /
         (Cconc[0][c] * 2.0 * Ckdist[c] * BedSolidFraction * HorizontalSpeed(c) + 1e-10);
}

// The transfer rate of the one-way mode over the column of bottom cell c.
double BedformRate(int c) {
  const double h = ColumnWaterDepth(c);
  return (Cconc[0][c] * 4.0 * Ckdist[c] * HorizontalSpeed(c) * TimeStep * Bformheight[CellColumn(c)]) /
         (h * 7.3 * Fareas[Csurfb[c]] * BedSolidFraction + 1e-20);
}

double CellArea(int c) { return c > 0 ? Careaz[c] : 0.0; }

// The cells around grid point (i, j): the bottom cells of the columns
// (i, j), (i+1, j), (i, j+1) and (i+1, j+1).
double PointCellArea(int i, int j) {
  return CellArea(PointCell(i, j)) + CellArea(PointCell(i + 1, j)) + CellArea(PointCell(i, j + 1)) +
         CellArea(PointCell(i + 1, j + 1));
}

// One pair of columns c1, c2 on either side of the grid-line segment from
// point b to point a.  Mode 1 relaxes the difference over a time scale; mode 3
// always takes from a and gives to b.  Both keep the volume over the two
// points: a's share is weighted by b's area and the other way round.
void RelaxPair(bool oneWay, int c1, int c2, int ia, int ja, int ib, int jb) {
  if (c1 <= 0 || c2 <= 0) return;
  double& za = PointBed(ia, ja);
  double& zb = PointBed(ib, jb);
  const double aHigh = PointCellArea(ia, ja), aLow = PointCellArea(ib, jb);
  const double w = aHigh / (aLow + aHigh);
  if (!oneWay) {
    const double t = std::max(0.5 * (BedformTimeScale(c1) + BedformTimeScale(c2)), 20.0 * TimeStep);
    const double dz = (za - zb) * BedViscCoef * TimeStep / t;
    za -= dz * (1.0 - w);
    zb += dz * w;
    return;
  }
  const double r = 0.5 * BedViscCoef * (BedformRate(c1) + BedformRate(c2));
  const double dz = std::fabs((za - zb) * r);
  za -= dz * (1.0 - w);
  zb += dz * w;
}

void AlongGridLines(const BlockRecord& r, bool oneWay) {
  for (int i = r.IFirst; i <= r.ILast - 1; ++i)
    for (int j = r.JFirst; j <= r.JLast; ++j) RelaxPair(oneWay, PointCell(i, j), PointCell(i + 1, j), i, j, i, j - 1);
  for (int i = r.IFirst; i <= r.ILast; ++i)
    for (int j = r.JFirst; j <= r.JLast - 1; ++j)
      RelaxPair(oneWay, PointCell(i, j), PointCell(i, j + 1), i, j, i - 1, j);
}

double ColumnMove(int i, int j) { return BedMove[CellColumn(PointCell(i, j))]; }

void SmoothColumnMove(int i, int j) {
  const int b = CellColumn(PointCell(i, j));
  if (b <= 0 || Bcell[b] <= 0 || !(std::fabs(BedMove[b]) > 1e-12)) return;
  BedMove[b] +=
      BedViscCoef * 0.125 * (ColumnMove(i + 1, j) + ColumnMove(i - 1, j) + ColumnMove(i, j + 1) + ColumnMove(i, j - 1));
}

void SmoothBedMoves(const BlockRecord& r) {
  for (int i = r.IFirst; i <= r.ILast; ++i)
    for (int j = r.JFirst; j <= r.JLast; ++j) SmoothColumnMove(i, j);
  for (int i = r.ILast; i >= r.IFirst; --i)
    for (int j = r.JLast; j >= r.JFirst; --j) SmoothColumnMove(i, j);
}

// Transport capacity of the column of bottom cell c down its bottom face
// (m per step), before the active-layer bound.  A cell without turbulence
// carries nothing: the formula would divide by zero.
double DownslopeThickness(int c) {
  const double k = Ckinen[c];
  if (!(k > 0.0)) return 0.0;
  const double nz = Fvec_z[Csurfb[c]];
  const double sine = std::sqrt(std::clamp(1.0 - nz * nz, 0.0, 1.0));
  const int sizes = BedLayerSizes();
  double s = 0.0;
  for (int n = 1; n <= sizes; ++n)
    s += 0.6 * sine * Cconc[n][c] /
         std::sqrt(300.0 * k / (Diameter[n] * std::fabs(CriticalShields) * (SedimentDensity - 1.0) * 9810.0));
  return HorizontalSpeed(c) * Ckdist[c] * 2.0 * TimeStep * s / BedSolidFraction;
}

// The column's active-layer material it can carry goes to its downslope
// corners and comes from its upslope ones.
void TowardsDownslopeCorners(int i, int j, int c) {
  const int b = CellColumn(c);
  const double m = std::min(DownslopeThickness(c), BSedDistrib[1][0][b]);
  if (!(m > 0.0)) return;
  const int f = Csurfb[c];
  const int ci[4] = {i, i, i - 1, i - 1}, cj[4] = {j, j - 1, j - 1, j};
  for (int n = 0; n < 4; ++n) {
    const double w =
        CosAngle2D(Fvec_x[f], Fvec_y[f], GridX[ci[n]][cj[n]] - Cxcenter[c], GridY[ci[n]][cj[n]] - Cycenter[c]);
    MovePointBed(ci[n], cj[n], w * m);
  }
}

}  // namespace

void SmoothBedLevels() {
  const int mode = BedViscMode;
  if (mode != 1 && mode != 3 && mode != 5 && mode != 6) return;
  if (GridZ.empty() || !BedColumnArraysReady() || BedMove.empty()) return;
  // A missing neighbour column counts as no move.
  if (mode == 5 || mode == 6) BedMove[0] = 0.0;
  if (mode == 6)
    return ForEachBedColumn([](const BlockRecord&, int i, int j, int c) { TowardsDownslopeCorners(i, j, c); });
  for (int block = 1; block <= LastBedBlock(); ++block) {
    if (!IsBedBlock(block)) continue;
    const BlockRecord& r = Blocks[block];
    if (mode == 1 || mode == 3) AlongGridLines(r, mode == 3);
    if (mode == 5) SmoothBedMoves(r);
  }
}

}  // namespace telvo

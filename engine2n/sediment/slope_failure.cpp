#include "sediment/slope_failure.h"

#include <algorithm>
#include <cmath>

#include "files/wlinit.h"
#include "model/model.h"
#include "sediment/bed_grid_points.h"
#include "sediment/bed_top_layer.h"

namespace telvo {

namespace {

bool BankColumn(int i, int j) {
  return PointCell(i, j + 1) == 0 || PointCell(i, j - 1) == 0 || PointCell(i + 1, j) == 0 || PointCell(i - 1, j) == 0;
}

// Water level of the column of neighbour cell n; cell 0 reads `Ccolumn`[0],
// which the caller has set to the column itself.
double NeighbourLevel(int n) {
  const int b = n >= 0 && n <= NoCells ? Ccolumn[n] : 0;
  return b >= 0 && b <= NoColumns ? WlinitColumn[b] : 0.0;
}

// The driving force on the wedge of bottom cell c: its weight down the slope,
// or, with the `wlinit` levels, the weight along i and j plus the water
// pressure difference across the column.
double DrivingForce(int c, double weight, double area, double di, double dj) {
  if (WlinitReload <= 0) {
    const double nz = std::clamp(Fvec_z[Csurfb[c]], -1.0, 1.0);
    return weight * std::tan(std::acos(nz));
  }
  Ccolumn[0] = Ccolumn[c];
  const double wx = 0.4 * area * di * 1000.0 * 9.81 * SedimentDensity;
  const double fi = di * wx / (2.0 * Cidist[c] + 1e-20) + (NeighbourLevel(Ccellw[c]) - NeighbourLevel(Ccelle[c])) *
                                                              0.5 * di * 2.0 * Cjdist[c] * 1000.0 * 9.81;
  const double fj = dj * wx / (2.0 * Cjdist[c] + 1e-20) + (NeighbourLevel(Ccelln[c]) - NeighbourLevel(Ccells[c])) *
                                                              0.5 * dj * 2.0 * Cidist[c] * 1000.0 * 9.81;
  return std::sqrt(fi * fi + fj * fj);
}

void FailColumn(int i, int j, int c) {
  const double z[4] = {Pointz[Cpoint1[c]], Pointz[Cpoint2[c]], Pointz[Cpoint3[c]], Pointz[Cpoint4[c]]};
  const double di = ((z[1] - z[0]) + (z[2] - z[3])) / 2.0;
  const double dj = ((z[2] + z[3]) - (z[0] + z[1])) / 2.0;
  const double area = Barea[CellColumn(c)];
  const double wedge = 0.4 * area * std::sqrt(di * di + dj * dj);
  const double weight = SedimentDensity * 9810.0 * BedSolidFraction * wedge;
  const double driving = DrivingForce(c, weight, area, di, dj);
  const double resisting = weight * SlideFactor1, cohesion = area * SlideFactor2;
  if (!(resisting < driving - cohesion)) return;
  const double depth = wedge * (cohesion / (std::max(resisting, cohesion) + 1e-30) + 0.02) / area;
  const double mean = (z[0] + z[1] + z[2] + z[3]) / 4.0;
  const double g =
      1.0 / (std::fabs(mean - z[0]) + std::fabs(mean - z[1]) + std::fabs(mean - z[2]) + std::fabs(mean - z[3]) + 1e-20);
  const int pi[4] = {i - 1, i, i, i - 1}, pj[4] = {j - 1, j - 1, j, j};
  for (int k = 0; k < 4; ++k) {
    const double z0 = PointBed(pi[k], pj[k]);
    const double moved = std::max(z0 + (mean - z[k]) * g * depth, PointFloor(pi[k], pj[k]));
    const double move = moved - z0;
    MovePointBed(pi[k], pj[k], move);
  }
}

}  // namespace

void SlopeFailure() {
  if (WlinitReload > 0) {
    // The file is read again on every call: its levels may have changed.
    WlinitFileState = 0;
    ReadWlinit();
  }
  if (!Ccolumn.empty()) Ccolumn[0] = 0;
  if (SlideSwitch != 1) return;
  if (GridZ.empty() || GridPointValues.empty() || !BedColumnArraysReady()) return;
  if (WlinitReload > 0 && WlinitColumn.empty()) return;
  ForEachBedColumn([](const BlockRecord&, int i, int j, int c) {
    if (CellColumn(c) > 0 && BankColumn(i, j)) FailColumn(i, j, c);
  });
  Ccolumn[0] = 0;
}

}  // namespace telvo

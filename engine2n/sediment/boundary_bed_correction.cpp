#include "sediment/boundary_bed_correction.h"

#include <cmath>

#include "model/model.h"
#include "sediment/bed_grid_points.h"
#include "sediment/bed_top_layer.h"

namespace telvo {

namespace {

// Moves the bed of point (i, j) by dz on behalf of bed column b and books the
// moved material against the column's quarter share of the point.
void BoundaryMove(int i, int j, int b, double dz) {
  if (dz == 0.0) return;
  MovePointBed(i, j, dz);
  BedOutflowDefect -= BedVolumeMass(dz * Barea[b] * 0.25);
}

// The bed of point (i, j) no higher than the water surface less the depth h.
void KeepOutflowDepth(int i, int j, int b, double h) {
  const double d = GridZ[i][j][NoGridLinesK] - PointBed(i, j) - h;
  if (d < 0.0) BoundaryMove(i, j, b, d);
}

void BackToInitialBed(int i, int j, int b) { BoundaryMove(i, j, b, GridPointValues[0][i][j] - PointBed(i, j)); }

// Variant 1: an outflow column on the block's edge with exactly one missing
// neighbour keeps the water depth on that side.
void OutflowDepth(const BlockRecord& r, int i, int j, int c, int b) {
  if (!(Bdischarge[b] < -1e-10)) return;
  if (i != r.IFirst && i != r.ILast && j != r.JFirst && j != r.JLast) return;
  const int side[4] = {Ccelle[c], Ccellw[c], Ccells[c], Ccelln[c]};
  const int pi[4][2] = {{i, i}, {i - 1, i - 1}, {i - 1, i}, {i, i - 1}};
  const int pj[4][2] = {{j, j - 1}, {j, j - 1}, {j - 1, j - 1}, {j, j}};
  const double h = ColumnWaterDepth(c);
  for (int s = 0; s < 4; ++s) {
    int others = 0;
    for (int t = 0; t < 4; ++t) others += t != s && side[t] != 0;
    if (side[s] != 0 || others != 3) continue;
    for (int p = 0; p < 2; ++p) KeepOutflowDepth(pi[s][p], pj[s][p], b, h);
  }
}

// Variant 2: the initial bed on the open sides of inflow and outflow columns.
void FixedEdges(const BlockRecord& r, int i, int j, int c, int b) {
  if (!(std::fabs(Bdischarge[b]) > 1e-10)) return;
  if (i == r.ILast && Ccelle[c] == 0 && Ccellw[c] > 0) BackToInitialBed(i, j, b), BackToInitialBed(i, j - 1, b);
  if (i == r.IFirst && Ccellw[c] == 0 && Ccelle[c] > 0)
    BackToInitialBed(i - 1, j, b), BackToInitialBed(i - 1, j - 1, b);
  if (j == r.JFirst && Ccells[c] == 0 && Ccelln[c] > 0)
    BackToInitialBed(i - 1, j - 1, b), BackToInitialBed(i, j - 1, b);
  if (j == r.JLast && Ccelln[c] == 0 && Ccells[c] != 0) BackToInitialBed(i, j, b), BackToInitialBed(i - 1, j, b);
}

// Variant 3: the initial bed at all four corners of every outflow column.
void FixedOutflowColumn(int i, int j, int b) {
  if (!(Bdischarge[b] < -1e-10)) return;
  BackToInitialBed(i, j, b);
  BackToInitialBed(i, j - 1, b);
  BackToInitialBed(i - 1, j, b);
  BackToInitialBed(i - 1, j - 1, b);
}

}  // namespace

void BoundaryBedCorrection() {
  const int variant = BedCorrection;
  if (variant < 1 || variant > 3) return;
  if (GridZ.empty() || GridPointValues.empty() || !BedColumnArraysReady() || Bdischarge.empty()) return;
  ForEachBedColumn([variant](const BlockRecord& r, int i, int j, int c) {
    const int b = CellColumn(c);
    if (b <= 0) return;
    if (variant == 1) OutflowDepth(r, i, j, c, b);
    if (variant == 2) FixedEdges(r, i, j, c, b);
    if (variant == 3) FixedOutflowColumn(i, j, b);
  });
}

}  // namespace telvo

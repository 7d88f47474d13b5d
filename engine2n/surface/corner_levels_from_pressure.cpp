#include "surface/corner_levels_from_pressure.h"

#include <algorithm>
#include <cmath>

#include "model/model.h"
#include "surface/corner_cells.h"

namespace telvo {

namespace {

// Pa to metres of water: this decimal constant, not 1/9810.
constexpr double PaToMetres = 0.000101937;

CornerTop TopRule() { return StructuredColumns == 1 ? CornerTop::BeforeCompletion : CornerTop::AfterCompletion; }
int CompletionPasses() { return NoBlocks >= 2 ? 2 : 0; }

// The level change towards the one or two references (pressures ref1,
// ref2), before the limits.
double TowardsReference(double pMean, double z, double x, double y, double ref1, double ref2) {
  if (iSurfLocal2 < 1) return ((ZRef - z) + (pMean - ref1) * PaToMetres) * SurfaceRelaxation;
  const double d1 = std::hypot(x - Cxcenter[iSurfLocal], y - Cycenter[iSurfLocal]);
  const double d2 = std::hypot(x - Cxcenter[iSurfLocal2], y - Cycenter[iSurfLocal2]);
  const double w = d1 / (d2 + 1e-20 + d1);
  return ((pMean - ref1 * (1 - w) - ref2 * w) * PaToMetres - z + (1 - w) * ZRef + w * ZRef2) * SurfaceRelaxation;
}

// The weight of the water between a top cell's centre and the surface, in
// its pressure.  Wetting and drying ("F 236" 1) solves for the whole
// pressure; the top cells' share of it differs with their thickness (the
// wedge cells at a water's edge are thin), and as a level difference it
// bent the surface down towards the bank.  The levels compare the pressures
// at the surface instead.  0 for the other pressures, which carry no weight.
double WeightAboveCentre(int c) { return CellActivityMode == 1 && c > 0 ? 9810 * Ckdist[c] : 0.0; }

// "F 132": the depth stays at least that at which the corner speed has
// Froude number "F 132".  u, v are the velocity sums over the n corners.
double FroudeLimit(double dz, double z, double zb, double u, double v, int n) {
  if (!(SurfaceF132 > 0.5) || !(z > zb)) return dz;
  u /= n;
  v /= n;
  return std::max(dz, (u * u + v * v) / (SurfaceF132 * SurfaceF132 * 9.81) - z + zb);
}

// "F 148": no steeper than s towards the neighbours within the block, whose
// levels earlier in the sweep are already the new ones.  Where the bounds
// cross, the point does not move.
double SlopeLimit(double dz, int i, int j, const BlockRecord& r) {
  if (!(SurfaceF148 > 0)) return dz;
  const int nk = NoGridLinesK;
  const double s = SurfaceF148, z = GridZ[i][j][nk];
  double upper = 1e5, lower = -1e5;
  auto compare = [&](int a, int b) {
    const double d = std::hypot(GridX[a][b] - GridX[i][j], GridY[a][b] - GridY[i][j]);
    const double zn = GridZ[a][b][nk];
    upper = std::min(upper, zn + s * d);
    lower = std::max(lower, zn - s * d);
  };
  if (i >= r.IFirst) compare(i - 1, j);
  if (i < r.ILast) compare(i + 1, j);
  if (j < r.JLast) compare(i, j + 1);
  if (j >= r.JFirst) compare(i, j - 1);
  dz = std::min(dz, upper - z);
  return lower <= upper ? std::max(dz, lower - z) : 0.0;
}

void SetLevel(int i, int j, double dz) {
  const int nk = NoGridLinesK;
  GridZ[i][j][nk] += dz;
  GridZ[i][j][nk + 1] = GridZ[i][j][nk];
}

void PressureVariant() {
  const int nk = NoGridLinesK;
  const bool columnMeans = iSurfLocal2 < 1 && (SurfaceF233 == 6 || SurfaceF233 == 7);
  // The first reference is a top cell's pressure unless "F 233" 6 or 7 made
  // it a column mean; the second always is.
  const bool topReference = SurfaceF233 != 6 && SurfaceF233 != 7;
  const double ref1 = PresRef - (topReference ? WeightAboveCentre(iSurfLocal) : 0.0);
  const double ref2 = PresRef2 - (iSurfLocal2 >= 1 ? WeightAboveCentre(iSurfLocal2) : 0.0);
  ForActiveBlockPoints(true, [&](int i, int j, const BlockRecord& r) {
    CornerCells cc;
    if (!CornerCellsAroundPoint(i, j, CompletionPasses(), TopRule(), cc)) return;
    double p = 0.0, u = 0.0, v = 0.0;
    for (int c : cc.cell) {
      p += columnMeans && c > 0 ? ColumnMeanPressure(c) : Pres[c] - WeightAboveCentre(c);
      // A missing corner adds no velocity.
      if (c > 0) u += Cvelx[c], v += Cvely[c];
    }
    const double z = GridZ[i][j][nk];
    double dz = TowardsReference(p / cc.n, z, GridX[i][j], GridY[i][j], ref1, ref2);
    if (iSurfLocal2 < 1) dz = FroudeLimit(dz, z, GridZ[i][j][1], u, v, cc.n);
    SetLevel(i, j, SlopeLimit(dz, i, j, r));
  });
}

// "F 143" 2: the mean of the samples; 1: the least-squares line through
// them at the current counter.  One sample or none keeps the sum.
void RegressionPressures() {
  ForActiveBlockPoints(false, [](int i, int j, const BlockRecord&) {
    const double N = RegN[i][j];
    if (N <= 1) return;
    const double P = RegSumP[i][j];
    if (SurfTrendMode == 2) {
      RegSumP[i][j] = P / N;
      return;
    }
    const double T = (double)RegSumT[i][j], T2 = (double)RegSumT2[i][j], TP = RegSumTP[i][j];
    const double slope = ((TP - P * T / N) / (N - 1)) / ((T2 - T * T / N) / (N - 1));
    RegSumP[i][j] = P / N + (RegCount - T / N) * slope;
  });
}

double ColumnRegressionPressure(int cell) {
  if (cell < 1) return 0.0;
  const int column = Ccolumn[cell];
  return RegSumP[Bgridi[column]][Bgridj[column]];
}

// The first row and column of points of a block keep their levels here.
void RegressionVariant() {
  const int nk = NoGridLinesK;
  RegressionPressures();
  PresRef = RegSumP[iPres][jPres];
  ForActiveBlockPoints(false, [nk](int i, int j, const BlockRecord& r) {
    CornerCells cc;
    if (!CornerCellsAroundPoint(i, j, CompletionPasses(), TopRule(), cc)) return;
    double p = 0.0, u = 0.0, v = 0.0;
    for (int c : cc.cell) p += ColumnRegressionPressure(c);
    // The speeds of the stored cells' columns, not of the completed ones.
    for (int c : cc.stored)
      if (c > 0) u += Cvelx[ColumnTopCell(c)], v += Cvely[ColumnTopCell(c)];
    const double z = GridZ[i][j][nk];
    double dz = TowardsReference(p / cc.n, z, GridX[i][j], GridY[i][j], PresRef, PresRef2);
    dz = FroudeLimit(dz, z, GridZ[i][j][1], u, v, cc.n);
    SetLevel(i, j, SlopeLimit(dz, i, j, r));
  });
}

}  // namespace

void CornerLevelsFromPressure() {
  Pres[0] = 0.0;
  if (SurfTrendMode == 1 || SurfTrendMode == 2)
    RegressionVariant();
  else
    PressureVariant();
}

}  // namespace telvo

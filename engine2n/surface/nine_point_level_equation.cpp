/*
 * Sets up and solves a level correction for each water column from the pressures and the flow
 * direction towards its eight neighbours. Depth and Froude number come first, then one row per
 * column, then the held columns, whose rows replace the assembled ones. Each row sums limited
 * target differences times weights, so without coupling the correction is close to their weighted
 * mean. The solve moves the corner levels, and the optional post-step works on the result.
 */
#include "surface/nine_point_level_equation.h"

#include <algorithm>
#include <cmath>

#include "flow/cell_links.h"
#include "model/model.h"
#include "surface/column_depth_froude.h"
#include "surface/corner_cells.h"
#include "surface/level_equation_ties.h"
#include "surface/neighbour_ring.h"
#include "surface/surface_limiter.h"
#include "surface/wetting_front_levels.h"

namespace telvo {

namespace {

// 1 / 9810, pascals to metres of water: 981 Pa give 0.1 m.
constexpr double PaToMetres = 0.000101937;

double TopLevel(int x) { return Czcenter[x] + Ckdist[x]; }
double BottomLevel(int x) { return Czcenter[x] - Ckdist[x]; }

int ColumnOf(int c) { return Ccolumn[c]; }

void TopCorners(int x, double& lo, double& hi) {
  const int p[4] = {Cpoint5[x], Cpoint6[x], Cpoint7[x], Cpoint8[x]};
  lo = hi = Pointz[p[0]];
  for (int k = 1; k < 4; ++k) lo = std::min(lo, Pointz[p[k]]), hi = std::max(hi, Pointz[p[k]]);
}

// The depth floor towards upstream neighbours, by the third "F 246" value.
double DepthFloor(double h, double Fr) {
  // The floor can exceed the depth itself: with h = 2 and Fr = 1.5, case -3 gives 3, so the target
  // may not fall below +1.
  switch (SurfaceF246c) {
    case -1: return Fr > 1.0 ? h : 0.0;
    case -2: return Fr > 1.0 ? 1.1 * h : 0.0;
    case -3: return Fr > 1.0 ? h * Fr : 0.0;
    case -4: return Fr > 0.9 ? h : 0.0;
    default: return 0.0;
  }
}

// The row of bottom cell c.
void ColumnRow(int c) {
  const int ct = ColumnTopCell(c);
  const int col = ColumnOf(c);
  const double Fr = Bfroude[col], hc = Bdepth[col];
  int b[8], t[8];
  NeighbourRing(c, b);
  double d[8] = {}, cosk[8] = {};
  double A = 0.0;
  for (int k = 0; k < 8; ++k) {
    t[k] = ColumnTopCell(b[k]);
    if (b[k] == 0) continue;
    const double dx = Cxcenter[b[k]] - Cxcenter[c], dy = Cycenter[b[k]] - Cycenter[c];
    d[k] = std::sqrt(dx * dx + dy * dy);
    const double U = Cvelx[c] + Cvelx[t[k]], V = Cvely[c] + Cvely[t[k]];
    const double speed = std::sqrt(U * U + V * V);
    // Velocities that sum to nothing (water at rest) have no direction: the
    // neighbour counts as across the flow.
    cosk[k] = speed > 0.0 && d[k] > 0.0 ? (dx * U + dy * V) / (speed * d[k]) : 0.0;
    // A sums the alignment of the flow with all neighbours; it scales the extra diagonal term near
    // Fr = 1 below.
    A += std::fabs(cosk[k]);
  }
  int J = -1;
  if (SurfaceAlgorithm == 10) {
    double best = 0.0;
    for (int k = 0; k < 8; ++k) {
      const int opposite = b[(k + 4) % 8];
      if (b[k] == 0 || opposite == 0) continue;
      // A jump lies between a supercritical neighbour upstream (negative cosine) and a subcritical
      // one opposite. Lowering best each time leaves the side most directly upstream, so at most
      // one side gets the jump target.
      if (cosk[k] < best && Bfroude[ColumnOf(b[k])] > 1.0 && Bfroude[ColumnOf(opposite)] < 1.0) J = k, best = cosk[k];
    }
  }
  Cap[c] = 1e-20;
  Csource[c] = 0.0;
  const double H = DepthFloor(hc, Fr);
  const double M = SurfaceMaxChange;
  double s[8] = {}, weights = 0.0;
  for (int k = 0; k < 8; ++k) {
    if (b[k] == 0) continue;
    const double D = NinePointTarget(c, ct, b[k], t[k], d[k], k == J);
    // Limits the slope and turns it back into a height: D = 0.5 over 10 m with M = 0.02 becomes
    // 0.2.
    double Dp = d[k] * std::min(std::max(D / (d[k] + 1e-20), -M), M);
    if ((SurfaceF246a == 1 && cosk[k] < 0.0) || SurfaceF246a == 2) Dp = std::max(Dp, H - hc);
    s[k] = SurfaceLimiter(cosk[k], Fr);
    Csource[c] += Dp * s[k];
    Cap[c] += s[k];
    weights += s[k];
  }
  // Enlarging the diagonal without the source damps the correction near critical flow. The factor
  // is a triangle: 0 up to Fr = 0.9, 0.5 at 0.95, 1 at 1, and 0 again from 1.1.
  if (SurfaceF246b == 1) Cap[c] += 0.5 * A * std::max(0.0, Fr <= 1.0 ? 10.0 * Fr - 9.0 : 11.0 - 10.0 * Fr);
  // "F 36" 9 keeps each column to its own terms.
  if (SurfaceAlgorithm != 9)
    for (int k = 0; k < 8; ++k) RingCoefficient(k, c) = s[k];
  HoldWeightlessOutflowColumn(c, weights, Fr);
}

}  // namespace

// A positive target asks column c to rise relative to the neighbour's present level. In the
// default form, equal top levels and 981 Pa more in c's top cell give about +0.1 m.
double NinePointTarget(int c, int ct, int b, int t, double d, bool jump) {
  const int col = ColumnOf(c), colk = ColumnOf(b);
  if (jump) {
    const double Frk = Bfroude[colk], hk = Bdepth[colk];
    // The cap at -0.01 keeps the divisor away from zero: Fr = 1.001 would give about -0.002.
    return (-0.3 * d * Ckinen[b] / (9.81 * hk) + BottomLevel(t) - BottomLevel(ct)) / std::min(1.0 - Frk * Frk, -0.01) +
           (hk - Bdepth[col]);
  }
  switch (SurfaceF233) {
    case 6:
      return (Bpressure[col] - Bpressure[colk]) * PaToMetres - TopLevel(ct) + TopLevel(t);
    case 7: {
      const double p = (Bpressure[col] - Bpressure[colk]) * PaToMetres;
      double loC, hiC, loK, hiK;
      TopCorners(ct, loC, hiC);
      TopCorners(t, loK, hiK);
      // Only the part of p beyond the spread of the corner levels counts: p = 0.5 with hiC = 10.2
      // and loK = 10.0 leaves 0.3, and p = 0.1 leaves 0.
      return p > 0.0 ? std::max(p - (hiC - loK), 0.0) : std::min(p - (loC - hiK), 0.0);
    }
    case 5:
      return (Pres[c] + Pres[ct] - Pres[t] - Pres[b]) * 0.5 * PaToMetres - TopLevel(ct) + TopLevel(t);
    default: {
      double D = (Pres[ct] - Pres[t]) * PaToMetres;
      const double e = ((Pres[ct] - Pres[c]) - Pres[t] + Pres[b]) * PaToMetres;
      // e is the difference in top-minus-bottom pressure between the columns. Taking it off leaves
      // the bottom-cell pressure difference; adding it extrapolates the other way, to twice the
      // top difference less the bottom one.
      if (SurfaceF233 == 1) D -= e;
      if (SurfaceF233 == 2) D += e;
      // The cells just below the top cells, numbered one less.
      if ((SurfaceF233 == 3 || SurfaceF233 == 4) && ct != c && t != b) {
        const double e2 = ((Pres[ct] - Pres[ct - 1]) - Pres[t] + Pres[t - 1]) * PaToMetres;
        D += SurfaceF233 == 3 ? -e2 : e2;
      }
      return D + TopLevel(t) - TopLevel(ct);
    }
  }
}

void AssembleNinePointLevelEquation() {
  Ckdist[0] = 0.0;
  ClearLevelEquation(CellFirst, CellLast, true);
  for (int b = 1; b <= SurfaceBlockCount(); ++b)
    if (ActiveSurfaceBlock(b)) ColumnDepthFroude(Blocks[b].FirstColumn, Blocks[b].LastColumn);
  ForActiveBlockPoints(true, [](int i, int j, const BlockRecord&) {
    const int c = StoredBottomCell(i, j);
    if (c >= 1) ColumnRow(c);
  });
  TieReferenceColumn();
  TieGroupColumns(RefDischargeGroup, ZRef);
  // Tied last, so a column in both groups ends up at ZRef2.
  TieGroupColumns(RefDischargeGroup2, ZRef2);
}

void NinePointLevelEquation() {
  ReferencePointCopyAtZRef();
  AssembleNinePointLevelEquation();
  SolveLevelCorrections(8, CellFirst, CellLast, PrintLetter == 'E');
  if (SurfacePostStep != 0) WettingFrontLevels();
}

}  // namespace telvo

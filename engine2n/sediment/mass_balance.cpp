#include "sediment/mass_balance.h"

#include <algorithm>
#include <cmath>

#include "model/model.h"
#include "sediment/bed_layer_columns.h"
#include "sediment/group_water.h"

namespace telvo {

namespace {

// The sizes of the balance: within the concentration rows and the per-size
// tables.
int BalanceSizeCount() {
  if (Cconc.empty()) return 0;
  return std::min({NoSizes, (int)Cconc.dim(0) - 1, BalanceSizes - 1});
}

// Σ concentration x `Volume` x 1000 x rho_s over the cells of the range.
double SuspendedMass(int s) {
  const int first = std::max(CellFirst, 1);
  const int last = std::min({CellLast, NoCells, (int)Volume.size() - 1, (int)Cconc.dim(1) - 1});
  double sum = 0.0;
  for (int c = first; c <= last; ++c) sum += Cconc[s][c] * Volume[c] * 1000.0 * SedimentDensity;
  return sum;
}

// B2: every group whose water leaves the model (an outflow group, or an
// inflow group on the ebb) carries the concentration of the cell behind
// each of its faces out with the water the flow takes out there, for one
// time step.  That is the face's share of the group's discharge as the
// flow's mass sinks share it; a zero-gradient group takes most of it where
// the water moves fast, so a mean speed over the group would let the slow
// near-bed water, rich in sediment, carry out as much as the water above.
// A flooding outflow group brings its water in: the inflow sources book it.
void OutflowOfGroups(int n) {
  for (int g = 1; g <= 9; ++g) {
    const double Q = SedimentGroupDischarge(g);
    if (SedimentGroupWater(g, Q) != GroupWater::Out) continue;
    const GroupShares w = GroupWaterShares(DischargeGroups[g], std::fabs(Q));
    ForGroupFaces(DischargeGroups[g], [&](int face, int cell) {
      const double water = FaceShare(w, face, cell) * TimeStep * SedimentDensity;
      for (int s = 1; s <= n; ++s) {
        const double mass = Cconc[s][cell] * water;
        OutflowMass += mass;
        SizeOutflowMass[s] += mass;
      }
    });
  }
}

// Bound plane 1 of `GridPointValues` and `m_armap` at (i, j).
bool GridColumnThere(int i, int j) {
  return GridPointValues.dim(0) > 1 && i < (int)GridPointValues.dim(1) && j < (int)GridPointValues.dim(2) &&
         i < (int)m_armap.dim(0) && j < (int)m_armap.dim(1);
}

}  // namespace

void BalanceBeforeBedChange() {
  const int n = BalanceSizeCount();
  for (int s = 1; s <= n; ++s) SizeSuspMass1[s] = SuspendedMass(s);
  OutflowOfGroups(n);
}

double BedSizeMass(int s) {
  if (BSedDistrib.empty() || Barea.empty() || SedimentMode > 3) return 0.0;
  const ColumnRange range = BedLayerColumns();
  double sum = 0.0;
  if (SedimentMode < 3) {
    for (int c = range.first; c <= range.last; ++c)
      sum += (BSedDistrib[1][0][c] * BSedDistrib[1][s][c] + BSedDistrib[0][0][c] * BSedDistrib[0][s][c]) *
             Barea[c] * BedSolidFraction * 1000.0 * SedimentDensity;
    return sum;
  }
  if (BSolidFraction.empty()) return 0.0;
  const int layers = std::min<int>(NoBedLayers, (int)std::min(BSedDistrib.dim(0), BSolidFraction.dim(0)));
  for (int c = range.first; c <= range.last; ++c)
    for (int l = 0; l < layers; ++l)
      sum += BSedDistrib[l][0][c] * Barea[c] * 1000.0 * BSedDistrib[l][s][c] * BSolidFraction[l][c] *
             SedimentDensity;
  return sum;
}

void BalanceAfterBedChange() {
  // The layer stack of "F 37" 3 has booked this step's bed change already.
  if (SurfaceAlgorithm < 3 && SedimentMode != 3 && !BedMove.empty() && !Barea.empty()) {
    const ColumnRange range = BedLayerColumns();
    for (int c = range.first; c <= range.last; ++c)
      BedChangeMass += BedMove[c] * Barea[c] * 1000.0 * SedimentDensity * BedSolidFraction;
  }
  const int n = std::min(BalanceSizeCount(), BSedDistrib.empty() ? 0 : (int)BSedDistrib.dim(1) - 1);
  for (int s = 1; s <= n; ++s) SizeBedLayerChange[s] = BedSizeMass(s) - SizeInitialBedMass[s];
  for (int s = 1; s <= BalanceSizeCount(); ++s) SizeSuspMass2[s] = SuspendedMass(s);
}

double BedChangeVolume() {
  double V = 0.0;
  for (int i = 2; i <= NoGridLinesI; ++i)
    for (int j = 2; j <= NoGridLinesJ; ++j) {
      if (!GridColumnThere(i, j)) continue;
      const double z = GridPointValues[1][i][j] + GridPointValues[1][i][j - 1] + GridPointValues[1][i - 1][j] +
                       GridPointValues[1][i - 1][j - 1];
      V += 0.25 * z * m_armap[i][j];
    }
  return V;
}

}  // namespace telvo

// The column update shared by the two-layer bed routines ("F 37" 1 and 2):
// an active layer (layer 1) over an inactive layer (layer 0), given the
// change of every size in this time step.  The routines differ only in how
// they get that change and in their checks.
#pragma once

#include "sediment/bed_layer_columns.h"

namespace telvo {

// One size: `BedMove` = d, booked in `SizeBedChangeMass`; deposition fills
// the active layer up to X before the inactive layer grows, erosion empties
// the inactive layer first and then thins the active layer down to 0.  What
// neither layer holds is booked in `ErosionDefectMass` as the change booked
// minus the change made, as the several-size path books its cuts.
void TwoLayerOneSize(int c, double d, double X);

// A column of several sizes as the update works on it.
struct TwoLayerColumn {
  int c, cell, n;
  double T1, T0;
  double f1[MaxBedLayerSizes + 1], f0[MaxBedLayerSizes + 1];
  double dz[MaxBedLayerSizes + 1], a[MaxBedLayerSizes + 1];
  double S, diff, SumG;
};

// How an active layer without an inactive layer under it takes its
// fractions when erosion has left it almost nothing.
enum class EmptyActiveLayer {
  Zero,      // the amounts over their sum + 1e-20 (all 0 once the sum is 0)
  SizeOne,   // below a sum of 1e-50, 1e-50 of size 1 is added first
};

// Reads layers 0 and 1 of column k.c into k (k.c, k.cell, k.n set).
void ReadTwoLayerColumn(TwoLayerColumn& k);
// Writes them back; fractions below 1e-15 in magnitude become 0.
void WriteTwoLayerColumn(TwoLayerColumn& k);

// With k.dz of every size set: `BedMove` grows by each, `SizeBedChangeMass`
// books each; the active layer's new amounts, cut at 0, and their net change
// k.diff; the cut thickness goes to `ErosionDefectMass`.
void TwoLayerSizeChanges(TwoLayerColumn& k);

// Moves the layers by k.diff and sets k.SumG: net erosion is refilled from
// the inactive layer while it can (`thick2` then takes the thickness given),
// net deposition fills the active layer up to X or passes its old material
// down.  A change within 1e-9 leaves the layers.
void TwoLayerExchange(TwoLayerColumn& k, double X, EmptyActiveLayer empty, double& thick2);

// "Warning, SumG = ..." when the fractions of the new layer do not add up to
// 1 within 0.01 while the column moved more than 1e-8 m; the run goes on.
void WarnTwoLayerSum(const TwoLayerColumn& k);
// The -44 stop on a negative active layer, then the report of every active
// fraction outside 0..1 (the run goes on).
void CheckTwoLayerFractions(const TwoLayerColumn& k, double thick2);

}  // namespace telvo

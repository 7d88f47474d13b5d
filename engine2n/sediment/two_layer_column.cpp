/*
 * Updates a bed of two layers, the active one at index 1 of `BSedDistrib` over the inactive one at
 * index 0, after erosion or deposition. Slot 0 of each layer holds its thickness and slots 1 to n
 * the size fractions. One size needs only the thicknesses. For several, the column is read into a
 * TwoLayerColumn, the size changes fill a, S and diff, the exchange moves material between the
 * layers by them, and the result is written back; each step needs the one before.
 */
#include "sediment/two_layer_column.h"

#include <algorithm>
#include <cmath>

#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

// Changes of at most 1e-9 either way are booked but leave both layers as they are.
void TwoLayerOneSize(int c, double d, double X) {
  BedMove[c] = d;
  BookSizeBedChange(1, c, d);
  double& T1 = BSedDistrib[1][0][c];
  double& T0 = BSedDistrib[0][0][c];
  if (d < -1e-9) {
    // The inactive layer makes good the loss, so the active thickness stays the same.
    if (-d < T0) {
      T0 = T0 + d;
      return;
    }
    // T0 0.02, T1 0.10 and d -0.15 leave -0.03: the bed is empty and the missing 0.03 is booked as
    // defect mass, with its sign.
    const double left = T0 >= 1e-15 ? d + T0 + T1 : T1 + d;
    T0 = 0.0;
    T1 = std::max(0.0, left);
    if (left < 0.0) ErosionDefectMass += BedThicknessMass(c, left);
  } else if (d > 1e-9) {
    if (T0 > 1e-15) {
      T0 = T0 + d;
      return;
    }
    const double n = T1 + d;
    if (n < X) {
      T1 = n;
    } else {
      // T1 0.08, X 0.10 and d 0.05 fill the active layer to 0.10 and put 0.03 below.
      T0 = d + (T1 - X);
      T1 = X;
    }
  }
}

void ReadTwoLayerColumn(TwoLayerColumn& k) {
  k.T1 = BSedDistrib[1][0][k.c];
  k.T0 = BSedDistrib[0][0][k.c];
  for (int i = 1; i <= k.n; ++i) {
    k.f1[i] = BSedDistrib[1][i][k.c];
    k.f0[i] = BSedDistrib[0][i][k.c];
  }
}

void WriteTwoLayerColumn(TwoLayerColumn& k) {
  BSedDistrib[1][0][k.c] = k.T1;
  BSedDistrib[0][0][k.c] = k.T0;
  for (int i = 1; i <= k.n; ++i) {
    if (std::fabs(k.f1[i]) < 1e-15) k.f1[i] = 0.0;
    if (std::fabs(k.f0[i]) < 1e-15) k.f0[i] = 0.0;
    BSedDistrib[1][i][k.c] = k.f1[i];
    BSedDistrib[0][i][k.c] = k.f0[i];
  }
}

void TwoLayerSizeChanges(TwoLayerColumn& k) {
  const int c = k.c;
  k.S = 0.0;
  for (int i = 1; i <= k.n; ++i) {
    // `BedMove` is added to, not set, so it must be zero on entry for the defect mass below to be
    // right.
    BedMove[c] += k.dz[i];
    BookSizeBedChange(i, c, k.dz[i]);
    // A size cannot lose more than the active layer holds: T1 0.1, fraction 0.2 and dz -0.03 give
    // 0, not -0.01.
    k.a[i] = std::max(0.0, k.T1 * k.f1[i] + k.dz[i]);
    k.S += k.a[i];
  }
  k.diff = k.S - k.T1;
  // Non-zero only where an a(i) was cut.
  ErosionDefectMass += BedThicknessMass(c, BedMove[c] - k.diff);
}

namespace {

void ScaleActive(TwoLayerColumn& k, double sum) {
  // With an empty layer the small term avoids a division by zero and the fractions stay 0.
  const double scale = 1.0 / (sum + 1e-20);
  for (int i = 1; i <= k.n; ++i) k.f1[i] *= scale;
}

// The active layer lost material: the inactive layer refills it while it can.
void NetErosion(TwoLayerColumn& k, EmptyActiveLayer empty, double& thick2) {
  const double diff = k.diff;
  if (-diff < k.T0) {
    k.SumG = 0.0;
    for (int i = 1; i <= k.n; ++i) {
      // T1 stays constant: with T1 0.10 and diff -0.02, 0.02 of inactive material joins the 0.08
      // left in a.
      k.f1[i] = (k.f0[i] * (-diff) + k.a[i]) / (k.T1 + 1e-30);
      k.SumG += k.f1[i];
    }
    k.T0 = k.T0 + diff;
    thick2 = -diff;
  } else if (k.T0 >= 1e-15) {
    k.T1 = k.T1 + k.T0 + diff;
    double sum = 0.0;
    for (int i = 1; i <= k.n; ++i) {
      // Uses the old T0, so T0 may be zeroed only after this loop.
      k.f1[i] = k.T0 * k.f0[i] + k.a[i];
      sum += k.f1[i];
    }
    k.T0 = 0.0;
    ScaleActive(k, sum);
  } else {
    k.T0 = 0.0;
    k.T1 = std::max(0.0, k.T1 + diff);
    for (int i = 1; i <= k.n; ++i) k.f1[i] = k.a[i];
    if (empty == EmptyActiveLayer::Zero) {
      ScaleActive(k, k.S);
      return;
    }
    // An emptied layer is given size 1 rather than no fractions at all.
    double sum = k.S;
    if (sum < 1e-50) {
      sum += 1e-50;
      k.f1[1] += 1e-50;
    }
    for (int i = 1; i <= k.n; ++i) k.f1[i] /= sum;
  }
}

// Old active-layer material of thickness diff moves into the inactive layer.
void MoveIntoInactive(TwoLayerColumn& k) {
  // Weighted by thickness with the old T0, so it must run before T0 grows by diff.
  for (int i = 1; i <= k.n; ++i) k.f0[i] = (k.f1[i] * k.diff + k.f0[i] * k.T0) / (k.T0 + k.diff);
}

void NetDeposition(TwoLayerColumn& k, double X) {
  const double diff = k.diff;
  if (k.T0 > 1e-15) {
    // The deepest erosion of any size, relative to its fraction.
    double m = 0.0;
    for (int i = 1; i <= k.n; ++i) m = std::min(m, k.dz[i] / (k.f1[i] + 1e-20));
    // The old active material left, X - diff thick, must cover each size's loss. With X 0.10, diff
    // 0.03, dz -0.02 and fraction 0.4, m is -0.05 and 0.08 passes. Otherwise the layer is mixed
    // with the changes first and the mixture moves down.
    if (diff - m <= X) {
      MoveIntoInactive(k);
      k.SumG = 0.0;
      for (int i = 1; i <= k.n; ++i) {
        k.f1[i] = (k.f1[i] * (X - diff) + k.dz[i]) / (k.T1 + 1e-15);
        k.SumG += k.f1[i];
      }
    } else {
      for (int i = 1; i <= k.n; ++i) k.f1[i] = k.a[i] / k.S;
      MoveIntoInactive(k);
      k.SumG = 0.0;
      for (int i = 1; i <= k.n; ++i) k.SumG += k.f0[i];
    }
    k.T0 = k.T0 + diff;
    return;
  }
  for (int i = 1; i <= k.n; ++i) k.f1[i] = k.a[i] / k.S;
  if (X <= k.T1 + diff) {
    // The overflow has the composition of the mixed active layer.
    for (int i = 1; i <= k.n; ++i) k.f0[i] = k.f1[i];
    k.T0 = (k.T1 - X) + diff;
    k.T1 = X;
  } else {
    k.T1 = k.T1 + diff;
  }
}

}  // namespace

void TwoLayerExchange(TwoLayerColumn& k, double X, EmptyActiveLayer empty, double& thick2) {
  // Paths that compute no sum keep 1, so WarnTwoLayerSum stays silent for them.
  k.SumG = 1.0;
  if (k.diff < -1e-9)
    NetErosion(k, empty, thick2);
  else if (k.diff > 1e-9)
    NetDeposition(k, X);
}

void WarnTwoLayerSum(const TwoLayerColumn& k) {
  const int c = k.c;
  if ((k.SumG < 0.99 || k.SumG > 1.01) && std::fabs(BedMove[c]) > 1e-8) {
    BoogiePrintf("Warning, SumG = %lf at i,j=%d %d\n", k.SumG, ColumnGridI(c), ColumnGridJ(c));
    BoogiePrintf("Bedmove = %lf, bedmove = %lf, InactiveThickness = %lf\n", BedMove[c], k.diff, k.T0);
  }
}

// A fraction outside 0 to 1 is only reported, and the run goes on.
void CheckTwoLayerFractions(const TwoLayerColumn& k, double thick2) {
  const int c = k.c, gi = ColumnGridI(c), gj = ColumnGridJ(c);
  StopOnNegativeBedLayer(c, k.T1);
  for (int i = 1; i <= k.n; ++i) {
    if (!(k.f1[i] > 1.0 || k.f1[i] < 0.0)) continue;
    BoogiePrintf("TSC error, fractions: Iter=%d, b=%d, c=%d, l=%d, i=%d, j=%d\n", Iter, c, k.cell, i, gi, gj);
    BoogiePrintf("BSedDistrib[l=%d,b=%d] = %lf %lf %lf %lf\n", i, c, k.f1[i], k.T1, k.f0[i], k.T0);
    BoogiePrintf("bedmove = %lg, thick2=%lg, SumG=%lg, midA[%d]=%lg\n", k.diff, thick2, k.SumG, i, k.a[i]);
  }
}

}  // namespace telvo

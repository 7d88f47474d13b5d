/*
 * Turns the balance of each bottom cell into a thickness change per size, then brings that
 * column's layers up to date. The changes are summed and booked before any layer is touched. A
 * scratch record, refilled for each column, carries the top layer's new contents to the two-layer
 * exchange and the checks, while the stack routine works from the changes themselves.
 */
#include "sediment/bed_layers_multi.h"

#include <algorithm>
#include <cmath>

#include "model/boogie.h"
#include "model/model.h"
#include "sediment/bed_layer_columns.h"
#include "sediment/bed_layer_stack.h"
#include "sediment/bed_top_layer.h"
#include "sediment/bottom_cell_balance.h"

namespace telvo {

namespace {

// Scratch of one column: `a` is the thickness of each size left in the top layer, `S` their sum
// and `diff` that sum minus the layer's old thickness.
struct Layers {
  int top;
  double a[MaxBedLayerSizes + 1];
  double S, diff;
  double thick2;  // taken from layer 0
};

// Two layers: the inactive layer refills an eroded active layer; a deposit
// fills the active layer up to X and its excess joins the inactive layer.
void TwoLayers(int c, int n, Layers& k, double X) {
  double& T1 = BSedDistrib[1][0][c];
  double& T0 = BSedDistrib[0][0][c];
  const double diff = k.diff;
  if (diff < -1e-9) {
    const double taken = std::min(T0, -diff);
    // T1 goes first because it needs the old T0: with T0 = 0.02, T1 = 0.1 and diff = -0.05, T1
    // loses the uncovered 0.03 and T0 ends at 0.
    T1 = T1 + std::min(0.0, T0 + diff);
    T0 = std::max(0.0, T0 + diff);
    for (int i = 1; i <= n; ++i)
      BSedDistrib[1][i][c] = std::min(1.0, (BSedDistrib[0][i][c] * taken + k.a[i]) / (T1 + 1e-30));
    k.thick2 = taken;
  } else if (diff > 1e-9) {
    const double T1old = T1;
    // With X = 0.1, T1 = 0.08 and diff = 0.05, T1 fills to 0.1 and e = 0.03 goes down; a layer
    // already at X passes on all of diff.
    if (X > T1) T1 = std::min(X, T1 + diff);
    for (int i = 1; i <= n; ++i) BSedDistrib[1][i][c] = k.a[i] / (k.S + 1e-30);
    const double e = diff + (T1old - T1);
    if (e > 1e-9) {
      double sum = 0.0;
      for (int i = 1; i <= n; ++i) {
        BSedDistrib[0][i][c] = (BSedDistrib[1][i][c] * e + BSedDistrib[0][i][c] * T0) / (T0 + e);
        sum += BSedDistrib[0][i][c];
      }
      for (int i = 1; i <= n; ++i) BSedDistrib[0][i][c] /= sum;
      T0 = T0 + e;
    }
  }
}

void Checks(int c, int cell, int n, const Layers& k) {
  const int gi = ColumnGridI(c), gj = ColumnGridJ(c);
  StopOnNegativeBedLayer(c, BSedDistrib[1][0][c]);
  // Read afresh, since a deposit may just have opened a new top layer.
  const int top = TopBedLayer(c, false);
  double SumG = 0.0;
  for (int i = 1; i <= n; ++i) SumG += BSedDistrib[top][i][c];
  for (int i = 1; i <= n; ++i) {
    const double f = BSedDistrib[top][i][c];
    if (!(f > 1.0 || f < 0.0)) continue;
    BoogiePrintf("Error in TSC1: Iter=%d, b=%d, c=%d, l=%d, i=%d, j=%d\n", Iter, c, cell, i, gi, gj);
    BoogiePrintf("BSedDistrib[%d,%d] = %lf %lf %lf %lf\n", i, c, f, BSedDistrib[top][0][c], BSedDistrib[0][i][c],
                 BSedDistrib[0][0][c]);
    BoogiePrintf("dummy = %lg, thick2=%lg, SumG=%lg, midA[%d]=%lg\n", k.diff, k.thick2, SumG, i, k.a[i]);
  }
}

}  // namespace

void BedLayersMulti(double thickness) {
  if (!BedColumnArraysReady() || Berosion.empty() || BSizeWork.empty() || BedMove.empty() || Barea.empty())
    return;
  const int n = std::min<int>(BedLayerSizes(), (int)BSizeWork.dim(0) - 1);
  const ColumnRange range = BedLayerColumns();
  if (n < 1 || range.last < range.first) return;
  if (n >= 2 && CatSize.empty()) return;
  const bool extra = BottomCellExtraListsReady();
  const double X = thickness;
  double dz[MaxBedLayerSizes + 1];
  Layers k;
  for (int c = range.first; c <= range.last; ++c) {
    // Cleared before the skip, so a skipped column does not keep an earlier change.
    BedMove[c] = 0.0;
    const int cell = BedLayerCell(c);
    if (!cell) continue;
    for (int i = 1; i <= n; ++i) {
      dz[i] = BottomCellBalance(i, n, c, cell, extra) * 0.001 * TimeStep / (BedSolidFraction * Barea[c]);
      BedMove[c] += dz[i];
      BookSizeBedChange(i, c, dz[i]);
    }
    // One size moves the bed only.
    if (n == 1) continue;
    k.top = NoBedLayers == 2 ? 1 : TopBedLayer(c, false);
    k.S = 0.0;
    for (int i = 1; i <= n; ++i) {
      // A size cannot lose more than the layer holds: 0.1 m at fraction 0.2 with dz = -0.03 gives
      // 0, not -0.01.
      k.a[i] = std::max(0.0, BSedDistrib[k.top][0][c] * BSedDistrib[k.top][i][c] + dz[i]);
      k.S += k.a[i];
    }
    k.diff = k.S - BSedDistrib[k.top][0][c];
    k.thick2 = 0.0;
    if (NoBedLayers == 2)
      TwoLayers(c, n, k, X);
    else if (k.diff > 1e-9)
      k.thick2 = DepositOnLayerStack(c, n, dz);
    Checks(c, cell, n, k);
  }
}

}  // namespace telvo

#include "sediment/bed_layers_stack.h"

#include <algorithm>
#include <cmath>

#include "model/model.h"
#include "sediment/bed_layer_columns.h"
#include "sediment/bed_top_layer.h"

namespace telvo {

namespace {

// The sizes the stack routines may visit: within the layer rows, the
// concentration rows, `Berosion`, `BSizeChange` and the size tables.
int StackSizes() {
  if (BSizeChange.empty()) return 0;
  return std::min<int>(BedLayerSizes(), (int)BSizeChange.dim(0) - 1);
}

// The top layer of column c, kept inside both layer tables.
int StackTop(int c) {
  const int top = Bnolayers.empty() ? 1 : Bnolayers[c];
  const int highest = (int)std::min(BSedDistrib.dim(0), BSolidFraction.dim(0)) - 1;
  return std::clamp(top, 0, highest);
}

double StackThickness(int c, int top) {
  double total = 0.0;
  for (int l = 0; l <= top; ++l) total += BSedDistrib[l][0][c];
  return total;
}

// The thickness the top layer is held to.
double TopLayerTarget(int n) {
  if (SedThreshold > 0.0) return SedThreshold;
  double Ta = 0.0;
  for (int s = 1; s <= n; ++s) Ta = std::max(Ta, Diameter[s]);
  return Ta;
}

// "F 264" -1: each layer's solid fraction from the spread of its grading on
// the log2 diameter scale; the thickness keeps the layer's solid volume.
void RenewSolidFractions(int c, int top, int n) {
  double q[MaxBedLayerSizes + 1];
  for (int s = 1; s <= n; ++s) q[s] = std::log(Diameter[s]) / std::log(2.0);
  for (int l = top; l >= 0; --l) {
    double mean = 0.0, spread = 0.0;
    for (int s = 1; s <= n; ++s) mean += BSedDistrib[l][s][c] * q[s];
    for (int s = 1; s <= n; ++s) spread += BSedDistrib[l][s][c] * (q[s] - mean) * (q[s] - mean);
    const double p = std::clamp(0.64 + 0.06 * spread, 0.05, 0.99);
    BSedDistrib[l][0][c] *= BSolidFraction[l][c] / p;
    BSolidFraction[l][c] = p;
  }
}

// The top layer back to Ta: an excess moves down; a deficit is refilled
// from the layer under it, at most what that layer holds.
void HoldTopLayer(int c, int top, double Ta) {
  if (top < 1 || !(StackThickness(c, top) > Ta)) return;
  const double d = BSedDistrib[top][0][c] - Ta;
  if (d > 0.0) {
    MergeBedLayers(top, top - 1, c, d);
  } else if (d < 0.0) {
    const double t = std::min(-d, BSedDistrib[top - 1][0][c]);
    if (t > 0.0) MergeBedLayers(top - 1, top, c, t);
  }
}

// Erosion of thickness e (top-layer terms) of size s, from the top layer
// down to layer 0.
void ErodeFromStack(int c, int s, int top, double e) {
  const int n = StackSizes();
  const double ptop = BSolidFraction[top][c];
  for (int l = top; l >= 0; --l) {
    double& h = BSedDistrib[l][0][c];
    const double f = BSedDistrib[l][s][c];
    const double a = f * h * BSolidFraction[l][c] / ptop;
    if (a < e) {
      e -= a;
      h = h * (1.0 - f);
      for (int k = 1; k <= n; ++k)
        if (k != s) BSedDistrib[l][k][c] /= (1.0 - f + 1e-30);
      BSedDistrib[l][s][c] = 0.0;
      continue;
    }
    if (e <= 1e-30) return;
    const double r = e / (a + 1e-30);
    h = h * (1.0 - f * r);
    BSedDistrib[l][s][c] = (a - e) / (h + 1e-30);
    for (int k = 1; k <= n; ++k)
      if (k != s) BSedDistrib[l][k][c] /= (1.0 - f * r + 1e-30);
    return;
  }
  // What no layer holds is dropped; the balance still counts it.
}

}  // namespace

void AddDepositionToTopLayer(int c, int s, double x) {
  const int top = StackTop(c);
  const double d = x * BedSolidFraction / BSolidFraction[top][c];
  if (d > 0.0) {
    const int n = StackSizes();
    double& h = BSedDistrib[top][0][c];
    const double old = h;
    for (int k = 1; k <= n; ++k)
      if (k != s) BSedDistrib[top][k][c] *= old / (old + d);
    BSedDistrib[top][s][c] = (BSedDistrib[top][s][c] * old + d) / (old + d + 1e-40);
    h = old + d;
  } else if (d < 0.0) {
    ErodeFromStack(c, s, top, -d);
  }
}

void MergeBedLayers(int from, int to, int c, double t) {
  const int n = StackSizes();
  const double hTo = BSedDistrib[to][0][c];
  const double pFrom = BSolidFraction[from][c], pTo = BSolidFraction[to][c];
  const double p = (hTo * pTo + t * pFrom) / (t + hTo);
  for (int s = 1; s <= n; ++s)
    BSedDistrib[to][s][c] =
        (BSedDistrib[from][s][c] * t * pFrom + BSedDistrib[to][s][c] * hTo * pTo) / ((t + hTo) * p + 1e-20);
  BSolidFraction[to][c] = p;
  BSedDistrib[from][0][c] -= t;
  BSedDistrib[to][0][c] = hTo + t;
}

void BedLayersStack() {
  if (!BedColumnArraysReady() || Berosion.empty() || BedMove.empty() || Barea.empty() || BSolidFraction.empty())
    return;
  const int n = StackSizes();
  if (n < 1) return;
  const ColumnRange range = BedLayerColumns();
  const double Ta = TopLayerTarget(n);
  for (int c = range.first; c <= range.last; ++c) {
    BedMove[c] = 0.0;
    // A column without area would divide its deposit by zero.
    const int b = BedLayerCell(c);
    if (!b) continue;
    const int top = StackTop(c);
    BedMove[c] = -StackThickness(c, top);
    const double settling = Fareaz[Csurfb[b]];
    for (int s = 1; s <= n; ++s) {
      double x = (Cconc[s][b] * settling * FallVelocity[s] - Berosion[s][c] * 0.001) * TimeStep /
                 (BedSolidFraction * Barea[c]);
      if (std::fabs(x) < 1e-20) x = 0.0;
      BSizeChange[s][c] = x;
      BedChangeMass += BedThicknessMass(c, x);
    }
    for (int s = 1; s <= n; ++s) AddDepositionToTopLayer(c, s, BSizeChange[s][c]);
    if (F264Option == -1) RenewSolidFractions(c, top, n);
    HoldTopLayer(c, top, Ta);
    BedMove[c] += StackThickness(c, top);
    for (int s = 1; s <= n; ++s) BookSizeBedChange(s, c, BSizeChange[s][c]);
  }
}

}  // namespace telvo

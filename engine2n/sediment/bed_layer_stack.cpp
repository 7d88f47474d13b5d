#include "sediment/bed_layer_stack.h"

#include <algorithm>
#include <cmath>

#include "model/model.h"
#include "sediment/bed_layer_columns.h"
#include "sediment/bed_top_layer.h"

namespace telvo {

namespace {

double& Thick(int l, int c) { return BSedDistrib[l][0][c]; }
double& Frac(int l, int i, int c) { return BSedDistrib[l][i][c]; }

// Takes up to `want` (m) of size i out of layer l, all sizes at one solid
// fraction; returns the thickness taken.
double TakeSize(int l, int i, int c, int n, double want) {
  const double h = Thick(l, c);
  const double held = Frac(l, i, c) * h;
  const double take = std::min(held, want);
  if (!(take > 0.0)) return 0.0;
  const double rest = h - take;
  // An emptied layer keeps its fractions, so that they still add up to 1.
  if (rest < 1e-15) {
    Thick(l, c) = 0.0;
    return take;
  }
  for (int j = 1; j <= n; ++j) Frac(l, j, c) = j == i ? (held - take) / rest : Frac(l, j, c) * h / rest;
  Thick(l, c) = rest;
  return take;
}

// Every eroded size from the top layer downwards.  Returns what layer 0 gave.
double ErodeSizes(int c, int n, const double* dz, int top) {
  double fromBottom = 0.0;
  for (int i = 1; i <= n; ++i) {
    if (!(dz[i] < 0.0)) continue;
    double want = -dz[i];
    for (int l = top; l >= 0 && want > 0.0; --l) {
      const double took = TakeSize(l, i, c, n, want);
      want -= took;
      if (l == 0) fromBottom += took;
    }
    // The change booked minus the change made, as the two-layer update books
    // its cuts.
    if (want > 0.0) ErosionDefectMass += BedThicknessMass(c, -want);
  }
  return fromBottom;
}

// Thickness-weighted fractions; two empty layers keep those of `into`.
void MergeLayers(int into, int from, int c, int n) {
  const double Ti = Thick(into, c), Tf = Thick(from, c), T = Ti + Tf;
  if (T > 0.0)
    for (int j = 1; j <= n; ++j) Frac(into, j, c) = (Frac(into, j, c) * Ti + Frac(from, j, c) * Tf) / (T + 1e-20);
  Thick(into, c) = T;
}

void MergeDeposit(int l, int c, int n, const double* f, double P) {
  const double T = Thick(l, c);
  for (int j = 1; j <= n; ++j) Frac(l, j, c) = (Frac(l, j, c) * T + f[j] * P) / (T + P + 1e-20);
  Thick(l, c) = T + P;
}

void PutDeposit(int l, int c, int n, const double* f, double P) {
  Thick(l, c) = P;
  for (int j = 1; j <= n; ++j) Frac(l, j, c) = f[j];
}

void MoveLayer(int to, int from, int c) {
  for (int r = 0; r < BSedDistrib.dim(1); ++r) BSedDistrib[to][r][c] = BSedDistrib[from][r][c];
}

// How unlike two beds of joint thickness T are: T^0.3 times the sum of their
// fraction differences.
double Unlikeness(double T, int l, int c, int n, const double* f) {
  double d = 0.0;
  for (int i = 1; i <= n; ++i) d += std::fabs(Frac(l, i, c) - f[i]);
  return std::pow(T, 0.3) * d;
}

}  // namespace

double DepositOnLayerStack(int c, int n, const double* dz) {
  const int top = TopBedLayer(c, false);
  const double fromBottom = ErodeSizes(c, n, dz, top);

  double P = 0.0, deposit[MaxBedLayerSizes + 1] = {};
  for (int i = 1; i <= n; ++i) P += std::max(dz[i], 0.0);
  if (!(P > 0.0)) return fromBottom;
  for (int i = 1; i <= n; ++i) deposit[i] = std::max(dz[i], 0.0) / P;

  if (top < NoBedLayers - 1 && !Bnolayers.empty()) {
    PutDeposit(top + 1, c, n, deposit, P);
    Bnolayers[c] = top + 1;
    return fromBottom;
  }
  // A full stack: the most alike pair of neighbouring layers becomes one.
  int pair = -1;
  double least = 100.0;
  double lower[MaxBedLayerSizes + 1];
  for (int l = 1; l <= top; ++l) {
    for (int i = 1; i <= n; ++i) lower[i] = Frac(l - 1, i, c);
    const double C = Unlikeness(Thick(l, c) + Thick(l - 1, c), l, c, n, lower);
    if (C < least) {
      least = C;
      pair = l;
    }
  }
  if (pair < 0 || Unlikeness(Thick(top, c) + P, top, c, n, deposit) < least) {
    MergeDeposit(top, c, n, deposit, P);
    return fromBottom;
  }
  MergeLayers(pair - 1, pair, c, n);
  for (int l = pair + 1; l <= top; ++l) MoveLayer(l - 1, l, c);
  PutDeposit(top, c, n, deposit, P);
  return fromBottom;
}

}  // namespace telvo

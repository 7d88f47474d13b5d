// ColumnContinuityW: per column, entered at its top cell (variants 1, 3, 4)
// or its bottom cell (2, 5), a pass over the faces and a pass over W.
#include "flow/column_continuity.h"

#include "flow/cell_links.h"
#include "model/model.h"

namespace telvo {

ColumnContinuityVariant ChooseColumnContinuityVariant() {
  switch (ColumnContinuityMode) {
    case 1: return ColumnContinuityVariant::Relaxed;
    case 2: return ColumnContinuityVariant::FromW;
    case 3: return ColumnContinuityVariant::Running;
    case 4: return ColumnContinuityVariant::Balanced;
    case 5: return ColumnContinuityVariant::Differences;
    default: return ColumnContinuityVariant::None;
  }
}

namespace {

double& TopFlux(int k) { return Fflux[Csurft[k]]; }
double& BottomFlux(int k) { return Fflux[Csurfb[k]]; }
double TopArea(int k) { return Fareas[Csurft[k]]; }

// Calls fn(k) for the cells from the top cell t downward.
template <typename Fn>
void ForCellsDown(int t, Fn fn) {
  for (int steps = 0; IsCellLink(t) && steps < NoCells; ++steps, t = Ccellb[t]) fn(t);
}

// Variant 4: inflow and outflow of the column made equal.
void BalanceSources(int top) {
  double P = 0.0, N = 0.0;
  ForCellsDown(top, [&](int k) {
    if (Csource[k] > 0)
      P += Csource[k];
    else
      N += -Csource[k];
  });
  const double m = 0.5 * (P + N);
  ForCellsDown(top, [&](int k) {
    if (Csource[k] > 0)
      Csource[k] *= m / (P + 1e-10);
    else if (Csource[k] < 0)
      Csource[k] *= m / (N + 1e-10);
  });
}

void FromTop(int top, ColumnContinuityVariant v) {
  using V = ColumnContinuityVariant;
  if (v == V::Balanced) BalanceSources(top);
  double r = 0.0;
  ForCellsDown(top, [&](int k) {
    r = r - Csource[k];
    BottomFlux(k) = v == V::Running ? r : 0.2 * r + 0.8 * BottomFlux(k);
  });
  ForCellsDown(top, [&](int k) {
    const double sum = TopFlux(k) + BottomFlux(k);
    Cvelz[k] = v == V::Relaxed ? 0.0001 * sum / TopArea(k) + 0.8 * Cvelz[k] : 0.0005 * sum / TopArea(k);
  });
}

void FromBottom(int bottom, ColumnContinuityVariant v) {
  using V = ColumnContinuityVariant;
  if (v == V::FromW) {
    ForCellsUp(bottom, [](int k) { Cvelz[k] = -0.001 * Csource[k] / TopArea(k); });
    ForCellsUp(bottom, [](int k) {
      if (IsCellLink(Ccellt[k])) TopFlux(k) = 500 * (Cvelz[k] + Cvelz[Ccellt[k]]) * TopArea(k);
    });
    return;
  }
  // Variant 5 takes the difference with the previous value, not a running
  // sum: kept as it stands, the column does not conserve mass.
  double r = 0.0;
  ForCellsUp(bottom, [&](int k) {
    if (!IsCellLink(Ccellt[k])) return;
    r = Csource[k] - r;
    TopFlux(k) = r;
  });
  ForCellsUp(bottom, [](int k) { Cvelz[k] = 0.0005 * (TopFlux(k) + BottomFlux(k)) / TopArea(k); });
}

}  // namespace

void ColumnContinuityW() {
  using V = ColumnContinuityVariant;
  const V v = ChooseColumnContinuityVariant();
  if (v == V::None) return;
  const bool fromTop = v == V::Relaxed || v == V::Running || v == V::Balanced;
  for (int c = CellFirst; c <= CellLast; ++c) {
    const bool top = !IsCellLink(Ccellt[c]) && IsCellLink(Ccellb[c]);
    const bool bottom = !IsCellLink(Ccellb[c]) && IsCellLink(Ccellt[c]);
    if (fromTop && top) FromTop(c, v);
    if (!fromTop && bottom) FromBottom(c, v);
  }
}

}  // namespace telvo

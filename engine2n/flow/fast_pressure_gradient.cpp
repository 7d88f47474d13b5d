#include "flow/fast_pressure_gradient.h"

#include "model/model.h"

namespace telvo {

namespace {

// The difference across cell P from its lower neighbour L to its higher
// neighbour H; with `secondOrder` the one-sided ends reach one cell further
// along the line (`lower`, `higher`: the neighbour arrays of the direction).
double Across(int P, int L, int H, bool secondOrder, const Array1<int>& lower, const Array1<int>& higher) {
  const Array1<double>& p = Pres;
  if (L >= 1 && H >= 1) return 0.5 * (p[H] - p[L]);
  if (L == 0 && H >= 1) {
    if (!secondOrder) return p[H] - p[P];
    const int HH = higher[H];
    if (HH == 0) return p[H] - p[P];
    return HH >= 1 ? 0.5 * (4 * p[H] - 3 * p[P] - p[HH]) : 0.0;
  }
  if (L >= 1 && H == 0) {
    if (!secondOrder) return p[P] - p[L];
    const int LL = lower[L];
    if (LL == 0) return p[P] - p[L];
    return LL >= 1 ? 0.5 * (3 * p[P] + p[LL] - 4 * p[L]) : 0.0;
  }
  return 0.0;
}

// The component of a face's area vector; a missing face (0) has none.
double Area(const Array1<double>& a, int f) { return f > 0 ? a[f] : 0.0; }

}  // namespace

void FastPressureGradient() {
  const bool ends = F69Option5 != 0;
  for (int P = CellFirst; P <= CellLast; ++P) {
    const double Di = Across(P, Ccellw[P], Ccelle[P], ends, Ccellw, Ccelle);
    const double Dj = Across(P, Ccells[P], Ccelln[P], ends, Ccells, Ccelln);
    const double Dk = Across(P, Ccellb[P], Ccellt[P], false, Ccellb, Ccellt);
    const int w = Csurfw[P], e = Csurfe[P], s = Csurfs[P], n = Csurfn[P], b = Csurfb[P], t = Csurft[P];
    auto force = [&](const Array1<double>& a) {
      return 0.5 * (Di * (Area(a, w) + Area(a, e)) + Dj * (Area(a, s) + Area(a, n)) + Dk * (Area(a, b) + Area(a, t)));
    };
    CsourceSize[0][P] -= force(Fareax);
    CsourceSize[1][P] -= force(Fareay);
    CsourceSize[2][P] -= Dk * Area(Fareaz, t);
  }
}

}  // namespace telvo

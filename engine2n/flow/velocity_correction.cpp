// CorrectVelocities: U, V, W -= the pressure-correction differences across
// the cell (dp_i, dp_j, dp_k) times the metric, the projected areas and the
// cell's 1 / a_P.  The rule is chosen once per call; each rule is a loop of
// its own.
#include "flow/velocity_correction.h"

#include <algorithm>
#include <cmath>

#include "flow/cell_links.h"
#include "model/model.h"

namespace telvo {

VelocityRule ChooseVelocityRule() {
  if (DensFacesMode == 0 && F157Mode == 0) return VelocityRule::Base;
  if (F157Mode == 50 && !Ctrekant.empty()) return VelocityRule::BaseOrdinaryCells;
  if (DensFacesMode != 0 && DensFacesMode != 2 && F157Mode == 0) return VelocityRule::BaseWithoutW;
  switch (F157Mode) {
    case 1: return VelocityRule::Variant1;
    case 2: return VelocityRule::Variant2;
    case 3: return VelocityRule::Variant3;
    case 4: return VelocityRule::Variant4;
    case 5: return VelocityRule::Variant5;
    case 6: return VelocityRule::Variant6;
    case 7: return VelocityRule::Variant7;
    case 10: return VelocityRule::Variant10;
    case 20: return VelocityRule::Variant20;
    case 30: return SurfaceAlgorithm == 11 ? VelocityRule::Variant30 : VelocityRule::None;
    default: return VelocityRule::None;
  }
}

namespace {

struct Differences {
  double i = 0.0, j = 0.0, k = 0.0;
};

// What is subtracted from U, V and W.
struct Correction {
  double u = 0.0, v = 0.0, w = 0.0;
};

// Central between two cells, one-sided where the other entry is 0, else 0
// (a negative entry is a marker, not a cell).
double BaseDifference(const Array1<double>& p, int c, int minus, int plus) {
  if (IsCellLink(minus) && IsCellLink(plus)) return 0.5 * (p[plus] - p[minus]);
  if (minus == 0 && IsCellLink(plus)) return p[plus] - p[c];
  if (plus == 0 && IsCellLink(minus)) return p[c] - p[minus];
  return 0.0;
}

Differences BaseDifferences(const Array1<double>& p, int c) {
  return {BaseDifference(p, c, Ccellw[c], Ccelle[c]), BaseDifference(p, c, Ccells[c], Ccelln[c]),
          BaseDifference(p, c, Ccellb[c], Ccellt[c])};
}

Correction BaseCorrection(int c, const Differences& d) {
  const double inv = CinvAp[c], V = Volume[c], Ax = Careax[c], Ay = Careay[c], Az = Careaz[c];
  Correction k;
  k.u = (Cdxdi[c] * Ax * Ax * inv * d.i + Cdxdj[c] * Ay * Ay * inv * d.j) / V;
  k.v = (Cdydi[c] * Ax * Ax * inv * d.i + Cdydj[c] * Ay * Ay * inv * d.j) / V;
  k.w = (Cdzdi[c] * Ax * Ax * inv * d.i + Cdzdj[c] * Ay * Ay * inv * d.j + Cdzdk[c] * Az * Az * inv * d.k) / V;
  return k;
}

void Apply(int c, const Correction& k, bool wLine) {
  Cvelx[c] -= k.u;
  Cvely[c] -= k.v;
  if (wLine) Cvelz[c] -= k.w;
}

bool HasVertical(int c) { return IsCellLink(Ccellt[c]) || IsCellLink(Ccellb[c]); }

bool AllLateral(int c) { return LateralCells(c) == 4; }

// Variants 1 and 2: a thin cell is corrected only when held by a cell above,
// below or on all four sides.
bool ThinCellHeld(int c) { return Ckdist[c] > 0.5 * DepthLimit2 || HasVertical(c) || AllLateral(c); }

// Variants 4 and 5: no cell above or below, and open on two adjacent sides.
bool CornerCell(int c) {
  if (HasVertical(c)) return false;
  const bool e = Ccelle[c] == 0, w = Ccellw[c] == 0, n = Ccelln[c] == 0, s = Ccells[c] == 0;
  return (e && n) || (n && w) || (w && s) || (s && e);
}

double ColumnHalfDepth(int c) {
  return SumUp(ColumnBottom(c), [](int k) { return Ckdist[k]; });
}

// Variant 3's decision for the column of bottom cell b.
struct ShallowColumn {
  int bottom = 0;
  bool shallow = false;
  double limit = 0.0;
};

ShallowColumn DecideColumn(int b) {
  ShallowColumn s;
  s.bottom = b;
  // H leaves the top cell out: the depth below the surface cell.
  const double H = 2 * SumUp(b, [](int k) { return IsCellLink(Ccellt[k]) ? Ckdist[k] : 0.0; });
  s.shallow = H / std::sqrt(Fareas[Csurfb[b]]) <= 0.1;
  s.limit = 4.54 * std::pow(H / (Croughness[b] + 1e-20), 0.166667) * std::sqrt(Ckinen[b]);
  return s;
}

// Variant 6: one-sided towards the minus side also when the plus entry is a
// marker.
double Variant6Difference(const Array1<double>& p, int c, int minus, int plus) {
  if (IsCellLink(minus) && IsCellLink(plus)) return 0.5 * (p[plus] - p[minus]);
  if (minus == 0 && IsCellLink(plus)) return p[plus] - p[c];
  if (IsCellLink(minus) && plus < 1) return p[c] - p[minus];
  return 0.0;
}

// Variants 10 and 20: a face lower than a fifth of the cell and a tenth of
// "F 86" takes no part in the difference.
bool ThinFace(int face, double width, int c) {
  const double h = 0.5 * Fareas[face] / width;
  return h < 0.2 * Ckdist[c] && h < 0.1 * DepthLimit2;
}

double ThinDifference(const Array1<double>& p, int c, int minus, int plus, int minusFace, int plusFace, double width) {
  const bool m = IsCellLink(minus), q = IsCellLink(plus);
  if (!m && !q) return 0.0;
  if (!m) return p[plus] - p[c];
  if (!q) return p[c] - p[minus];
  if (ThinFace(minusFace, width, c)) return p[plus] - p[c];
  if (ThinFace(plusFace, width, c)) return p[c] - p[minus];
  return 0.5 * (p[plus] - p[minus]);
}

int FarOr(int entry, const Array1<int>& far, int c, bool useFar) { return useFar && entry == 0 ? far[c] : entry; }

Differences ThinDifferences(const Array1<double>& p, int c, bool useFar) {
  const int e = FarOr(Ccelle[c], CeastFar, c, useFar), w = FarOr(Ccellw[c], CwestFar, c, useFar);
  const int n = FarOr(Ccelln[c], CnorthFar, c, useFar), s = FarOr(Ccells[c], CsouthFar, c, useFar);
  Differences d;
  d.k = BaseDifference(p, c, Ccellb[c], Ccellt[c]);
  // A cell open in both directions has no lateral difference at all.
  if ((!IsCellLink(e) || !IsCellLink(w)) && (!IsCellLink(n) || !IsCellLink(s))) return d;
  d.i = ThinDifference(p, c, w, e, Csurfw[c], Csurfe[c], Cjdist[c]);
  d.j = ThinDifference(p, c, s, n, Csurfs[c], Csurfn[c], Cidist[c]);
  return d;
}

template <VelocityRule R>
void CorrectLoop(int first, int last) {
  const Array1<double>& p = Cf;
  [[maybe_unused]] const bool wLine = DensFacesMode == 0;
  [[maybe_unused]] ShallowColumn column;
  [[maybe_unused]] int previous = 0;
  [[maybe_unused]] const bool far = !CeastFar.empty() && !CwestFar.empty() && !CnorthFar.empty() && !CsouthFar.empty();
  for (int c = first; c <= last; ++c) {
    if constexpr (R == VelocityRule::Base) {
      Apply(c, BaseCorrection(c, BaseDifferences(p, c)), true);
    } else if constexpr (R == VelocityRule::BaseOrdinaryCells) {
      if (Ctrekant[c] == 0) Apply(c, BaseCorrection(c, BaseDifferences(p, c)), true);
    } else if constexpr (R == VelocityRule::BaseWithoutW) {
      Apply(c, BaseCorrection(c, BaseDifferences(p, c)), false);
    } else if constexpr (R == VelocityRule::Variant1 || R == VelocityRule::Variant2) {
      if (!ThinCellHeld(c)) continue;
      if (R == VelocityRule::Variant2 && LateralCells(ColumnBottom(c)) < 2) continue;
      Apply(c, BaseCorrection(c, BaseDifferences(p, c)), wLine);
    } else if constexpr (R == VelocityRule::Variant3) {
      // The decision is the column's: a cell right above the previous one
      // keeps it, any other looks for its bottom cell.
      const int b = IsCellLink(Ccellb[c]) && Ccellb[c] == previous ? column.bottom : ColumnBottom(c);
      if (b != column.bottom) column = DecideColumn(b);
      previous = c;
      Correction k = BaseCorrection(c, BaseDifferences(p, c));
      if (column.shallow) {
        k.u = std::clamp(k.u, -column.limit, column.limit);
        k.v = std::clamp(k.v, -column.limit, column.limit);
      }
      Apply(c, k, !column.shallow);
    } else if constexpr (R == VelocityRule::Variant4 || R == VelocityRule::Variant5) {
      const Differences d = BaseDifferences(p, c);
      if (!CornerCell(c)) {
        Apply(c, BaseCorrection(c, d), wLine);
        continue;
      }
      const double Ax = Careax[c], V = Volume[c];
      const double f = R == VelocityRule::Variant4 ? CinvAp[c] * Ax * Careay[c] : CinvAp[c] * Ax * Ax;
      Correction k;
      k.u = (Cdxdi[c] * d.i + Cdxdj[c] * d.j) * f / V;
      k.v = (Cdydi[c] * d.i + Cdydj[c] * d.j) * f / V;
      if (R == VelocityRule::Variant5) {
        const double lim = 0.2 * std::fabs(Cvelx[c]);
        if (std::fabs(k.u) > lim) k.u = std::copysign(lim, k.u);
      }
      Apply(c, k, false);
    } else if constexpr (R == VelocityRule::Variant6) {
      const double r = std::min(1.0, ColumnHalfDepth(c) / (0.5 * DepthLimit2));
      const Differences d{Variant6Difference(p, c, Ccellw[c], Ccelle[c]), Variant6Difference(p, c, Ccells[c], Ccelln[c]),
                          Variant6Difference(p, c, Ccellb[c], Ccellt[c])};
      Correction k = BaseCorrection(c, d);
      k.u *= r * r;
      k.v *= r * r;
      k.w *= r * r;
      Apply(c, k, true);
    } else if constexpr (R == VelocityRule::Variant7) {
      const bool open = Fareas[Csurfe[c]] > 1e-10 && Fareas[Csurfw[c]] > 1e-10 && Fareas[Csurfn[c]] > 1e-10 &&
                        Fareas[Csurfs[c]] > 1e-10;
      if (HasVertical(c) || Ckdist[c] > 0.5 * MinDepth1 || open)
        Apply(c, BaseCorrection(c, BaseDifferences(p, c)), true);
    } else if constexpr (R == VelocityRule::Variant10 || R == VelocityRule::Variant20) {
      Apply(c, BaseCorrection(c, ThinDifferences(p, c, R == VelocityRule::Variant20 && far)), wLine);
    } else if constexpr (R == VelocityRule::Variant30) {
      if (IsCellLink(Ccellt[c])) Apply(c, BaseCorrection(c, BaseDifferences(p, c)), wLine);
    }
  }
}

}  // namespace

void CorrectVelocities(int first, int last) {
  switch (ChooseVelocityRule()) {
    case VelocityRule::Base: CorrectLoop<VelocityRule::Base>(first, last); break;
    case VelocityRule::BaseOrdinaryCells: CorrectLoop<VelocityRule::BaseOrdinaryCells>(first, last); break;
    case VelocityRule::BaseWithoutW: CorrectLoop<VelocityRule::BaseWithoutW>(first, last); break;
    case VelocityRule::Variant1: CorrectLoop<VelocityRule::Variant1>(first, last); break;
    case VelocityRule::Variant2: CorrectLoop<VelocityRule::Variant2>(first, last); break;
    case VelocityRule::Variant3: CorrectLoop<VelocityRule::Variant3>(first, last); break;
    case VelocityRule::Variant4: CorrectLoop<VelocityRule::Variant4>(first, last); break;
    case VelocityRule::Variant5: CorrectLoop<VelocityRule::Variant5>(first, last); break;
    case VelocityRule::Variant6: CorrectLoop<VelocityRule::Variant6>(first, last); break;
    case VelocityRule::Variant7: CorrectLoop<VelocityRule::Variant7>(first, last); break;
    case VelocityRule::Variant10: CorrectLoop<VelocityRule::Variant10>(first, last); break;
    case VelocityRule::Variant20: CorrectLoop<VelocityRule::Variant20>(first, last); break;
    case VelocityRule::Variant30: CorrectLoop<VelocityRule::Variant30>(first, last); break;
    case VelocityRule::None: break;
  }
}

}  // namespace telvo

// Per variant one face rule.  Side codes: 1 south, 2 east, 3 north, 4 west
// (the horizontal sides), 5 bottom, 6 top.  The face coefficient k is 0 on a
// boundary face (a cell missing on one side).
#include "sediment/stress_coefficients.h"

#include <cmath>

#include "discret/coefficient_sides.h"
#include "model/model.h"

namespace telvo {

namespace {

bool Horizontal(int side) { return side >= 1 && side <= 4; }

struct Face {
  int f, c1, c2, t1, t2;
  bool inner;  // cells on both sides
  double flux;
};

// The sides a variant writes: the horizontal side of each cell, the top of
// the first and the bottom of the second.
struct FaceSides {
  const SideArrays& out;
  const Face& q;
  void horizontal1(double v) const {
    if (Horizontal(q.t1)) out.write(q.c1, q.t1, v);
  }
  void horizontal2(double v) const {
    if (Horizontal(q.t2)) out.write(q.c2, q.t2, v);
  }
  void top1(double v) const {
    if (q.t1 == 6) out.write(q.c1, 6, v);
  }
  void bottom2(double v) const {
    if (q.t2 == 5) out.write(q.c2, 5, v);
  }
};

// Upwind-looking horizontal sides: a side gets k only when the flux enters
// its cell through it.
void Variant0(int eq, const FaceSides& s) {
  const Face& q = s.q;
  const double E = YoungModulus;
  const double k = q.inner ? E * Fareas[q.f] : 0.0;
  s.horizontal1(q.flux >= 0 ? 0.0 : k);
  s.horizontal2(q.flux <= 0 ? 0.0 : k);
  if (eq == 3)
    s.top1(E * Fareaz[q.f]);
  else if (eq == 2 && q.flux < 0)
    s.top1(E * std::fabs(Fareay[q.f]));
  s.bottom2(0.0);
}

// Every side of both cells, whatever its code.
void Variant1(const FaceSides& s) {
  const Face& q = s.q;
  const double k = q.inner ? YoungModulus * Fareas[q.f] : 0.0;
  s.out.write(q.c1, q.t1, k);
  s.out.write(q.c2, q.t2, k);
}

void Variant2(int eq, const FaceSides& s) {
  const Face& q = s.q;
  const double E = YoungModulus;
  const double k = q.inner ? 0.5 * E * Fareas[q.f] : 0.0;
  s.horizontal1(q.flux >= 0 ? 0.0 : k / Fdist1[q.f]);
  s.horizontal2(q.flux <= 0 ? 0.0 : k / Fdist2[q.f]);
  if (eq == 3) {
    if (q.t1 == 6 && q.c1 > 0) {
      const int above = Ccellt[q.c1];
      s.top1(E * Fareaz[q.f] / (Ckdist[q.c1] + (above > 0 ? Ckdist[above] : 0.0)));
    }
  } else if (eq == 2 && q.flux < 0) {
    s.top1(0.5 * E * std::fabs(Fareay[q.f]) / Fdist1[q.f]);
  }
  s.bottom2(0.0);
}

// Variants 3 and 4 share k and give top and bottom the same value; equation
// 3 across a top or bottom side takes the constrained modulus lambda + 2 mu.
void Variant3or4(int variant, int eq, const FaceSides& s) {
  const Face& q = s.q;
  const double k = q.inner ? LameTwoMu * Fareas[q.f] / (Fdist1[q.f] + Fdist2[q.f]) : 0.0;
  const double ratio = LameLambda / LameTwoMu;
  double side = k, vertical = k;
  if (variant == 3) {
    if (eq == 3) vertical = k * (LameLambda + LameTwoMu) / LameTwoMu;
  } else if (eq == 3) {
    vertical = (ratio + 2) * k;
  } else {
    const double n = eq == 1 ? Fvec_x[q.f] : Fvec_y[q.f];
    side = (std::fabs(n) * ratio + 2) * k;
  }
  s.horizontal1(side);
  s.horizontal2(side);
  s.top1(vertical);
  s.bottom2(vertical);
}

// Only the vertical sides; the horizontal ones keep what they hold.
void Variant5(const FaceSides& s) {
  const Face& q = s.q;
  const double k = q.inner ? LameTwoMu * Fareaz[q.f] : 0.0;
  const double v = k / (Fdist1[q.f] + Fdist2[q.f]);
  s.top1(v);
  s.bottom2(v);
}

}  // namespace

void StressCoefficients(int equation, int first, int last) {
  const int variant = StressBoundaryType;
  if (variant < 0 || variant > 5) return;
  if ((variant == 3 || variant == 4) && equation > 3) return;
  const SideArrays out = SideArrays::Coefficients();
  for (int f = first; f <= last; ++f) {
    const int c1 = Fcell1[f], c2 = Fcell2[f];
    const Face q{f, c1, c2, Ftype1[f], Ftype2[f], c1 != 0 && c2 != 0, Fflux[f]};
    const FaceSides s{out, q};
    switch (variant) {
      case 0: Variant0(equation, s); break;
      case 1: Variant1(s); break;
      case 2: Variant2(equation, s); break;
      case 3:
      case 4: Variant3or4(variant, equation, s); break;
      case 5: Variant5(s); break;
    }
  }
}

}  // namespace telvo

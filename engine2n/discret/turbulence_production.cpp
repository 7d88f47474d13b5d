// TurbulenceProduction: the shear production and the k-epsilon sources.
#include "discret/turbulence_production.h"

#include <cmath>

#include "model/model.h"

namespace telvo {

namespace {

// Weight of the cell's own side in the interpolation to the face between it
// and neighbour n (n is the cell itself where none exists).
double Weight(const Array1<double>& half, int c, int n) { return half[c] / (half[n] + half[c]); }

// The difference of a field across the cell, from the face value on the low
// side to the face value on the high side.
struct Across {
  int lo, hi, c;
  double aLo, aHi;
  double of(const Array1<double>& phi) const { return aHi * phi[hi] - aLo * phi[lo] + (aLo - aHi) * phi[c]; }
};

Across Direction(const Array1<double>& half, int c, int lo, int hi) {
  lo = lo != 0 ? lo : c;
  hi = hi != 0 ? hi : c;
  return Across{lo, hi, c, Weight(half, c, lo), Weight(half, c, hi)};
}

bool HasWallFace(int c) {
  return Fwall[Csurfe[c]] == -1 || Fwall[Csurfs[c]] == -1 || Fwall[Csurfw[c]] == -1 || Fwall[Csurfn[c]] == -1 ||
         Fwall[Csurfb[c]] == -1 || Fwall[Csurft[c]] == -1;
}

// The k and epsilon terms of one cell, by `Equation` and the model.
void SourceTerms(int c, double P, int model) {
  const double V = Volume[c], k = Ckinen[c], eps = Cepsilon[c];
  const double r = eps / (k + 1e-20);
  if (Equation == 5) {
    // The dissipation written as Cap times k, implicit in k.
    Cap[c] = model == 16 ? 1000.0 * 0.09 * eps * V : 1000.0 * V * r;
    Csource[c] = P;
    return;
  }
  if (model == 15 || model == 16) {
    Cap[c] = 1000.0 * 0.072 * eps * V;
    Csource[c] = 0.52 * P * r;
  } else if (model == 1) {
    // 1e-30: with "F 72" 0 and k = 0 the shear parameter is 0, not 0/0.
    const double eta = std::sqrt(P / (Cgamma[c] * V + 1e-30)) * k / (eps + 1e-20);
    const double eta3 = eta * eta * eta;
    const double R = 0.0845 * eta3 * (1.0 - eta / 4.38) / (1.0 + 0.012 * eta3);
    Cap[c] = 1000.0 * eps * V * (1.68 + R) / (k + 1e-20);
    Csource[c] = 1.42 * P * r;
  } else {
    Cap[c] = 1920.0 * V * r;
    Csource[c] = 1.44 * 1.3 * P * r;
  }
}

}  // namespace

double ShearProduction(int c, int form) {
  // Another form would leave the source of the previous equation to pass
  // for production.
  if (form != 0 && form != 1) return 0.0;
  if (HasWallFace(c)) return 0.0;
  const Across di = Direction(Cidist, c, Ccellw[c], Ccelle[c]);
  const Across dj = Direction(Cjdist, c, Ccells[c], Ccelln[c]);
  const Across dk = Direction(Ckdist, c, Ccellb[c], Ccellt[c]);
  const double diu = di.of(Cvelx), dju = dj.of(Cvelx), dku = dk.of(Cvelx);
  const double div = di.of(Cvely), djv = dj.of(Cvely), dkv = dk.of(Cvely);
  const double diw = di.of(Cvelz), djw = dj.of(Cvelz), dkw = dk.of(Cvelz);
  // Mean area vectors of the opposite face pairs; the side faces count with
  // their horizontal components only.
  const int fe = Csurfe[c], fw = Csurfw[c], fs = Csurfs[c], fn = Csurfn[c], ft = Csurft[c], fb = Csurfb[c];
  const double Aix = 0.5 * (Fareax[fe] + Fareax[fw]), Aiy = 0.5 * (Fareay[fe] + Fareay[fw]);
  const double Ajx = 0.5 * (Fareax[fs] + Fareax[fn]), Ajy = 0.5 * (Fareay[fs] + Fareay[fn]);
  const double Akx = 0.5 * (Fareax[ft] + Fareax[fb]), Aky = 0.5 * (Fareay[ft] + Fareay[fb]);
  const double Akz = 0.5 * (Fareaz[ft] + Fareaz[fb]);
  // Volume-weighted gradients.
  const double Gux = diu * Aix + dju * Ajx + dku * Akx;
  const double Gvy = div * Aiy + djv * Ajy + dkv * Aky;
  const double Gwz = dkw * Akz;
  const double Gxy = div * Aix + djv * Ajx + dkv * Akx + diu * Aiy + dju * Ajy + dku * Aky;
  const double Gxz = diw * Aix + djw * Ajx + dkw * Akx + dku * Akz;
  const double Gyz = diw * Aiy + djw * Ajy + dkw * Aky + dkv * Akz;
  const double N = 2.0 * (Gux * Gux + Gvy * Gvy + Gwz * Gwz);
  if (form == 0) return Cgamma[c] * (N + Gxy * Gxy + Gxz * Gxz + Gyz * Gyz) / Volume[c];
  const double M = Gxy * Gxy + Gxz * Gxz + Gyz * Gyz;
  return Cgamma[c] * std::sqrt(std::fabs((N + M) * (N - M))) / Volume[c];
}

void TurbulenceProduction(int first, int last) {
  const int model = TurbulenceModel;
  // No k-epsilon equations of this routine's kind.
  if (model >= 2 && model <= 7) return;
  const int form = F272Mode;
  // Under a frozen eddy viscosity k and epsilon keep the bare production.
  const bool kEps = Equation == 5 || Equation == 6;
  const bool sources = kEps && FreezeEddyVisc < 1;
  for (int c = first; c <= last; ++c) {
    const double P = ShearProduction(c, form);
    Csource[c] = P;
    if (sources) SourceTerms(c, P, model);
  }
}

}  // namespace telvo

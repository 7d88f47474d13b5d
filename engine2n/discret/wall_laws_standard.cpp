// Wall-law variants 0 and 11: the rough-wall logarithmic law ln(30 y / ks) / kappa.
// Side walls and the top face take `Roughness`, the bed its cell's roughness
// and the sediment factor; "F 70" adds a smooth-wall test, "F 273" the
// pressure gradient along side walls, model 16 its own wall epsilon.
#include <algorithm>
#include <cmath>

#include "discret/wall_law_terms.h"
#include "model/model.h"

namespace telvo {

namespace {

constexpr double kSmoothYplus = 11.63;

// The pressure gradient along a side wall, from the two cross-stream
// neighbours; none at a corner, where one of them is missing.
struct SideGradient {
  bool exists = false;
  double G = 0.0;
};

SideGradient GradientAlong(const WallCell& q, bool eastWest) {
  const int c = q.c;
  const int a = eastWest ? Ccelln[c] : Ccelle[c];
  const int b = eastWest ? Ccells[c] : Ccellw[c];
  if (a < 1 || b < 1) return {};
  const double d = eastWest ? q.dj : q.di;
  return {true, std::fabs(Pres[a] - Pres[b]) / (4.0 * d)};
}

// Effective von Karman constant of a wall with gradient G; q15 is Q^1.5,
// bounded below so that a zero friction velocity gives the strong-gradient
// limit instead of a division by zero.
double KappaOfGradient(double G, double q15) {
  const double p = 3.16228e-05 * G / std::max(q15, 1e-30);
  return (0.4 + 0.6 * p) / (1.0 + p);
}

double SideDistance(const WallCell& q, bool eastWest) { return std::min(1000.0, eastWest ? q.di : q.dj); }

// The k equation: one contribution per group of two opposite faces.
void KTerms(const WallConstants& w, const WallCell& q, int variant) {
  const int gradMode = WallPressureGradMode;
  for (bool eastWest : {true, false}) {
    if (!(eastWest ? q.wallEW() : q.wallNS())) continue;
    const double y = SideDistance(q, eastWest);
    const double yplus = Yplus(w, y, q.k);
    // y+ is 0 while k is: the floor of the logarithmic branch keeps F sound.
    const bool smooth = WallLawSides == 3 && yplus < kSmoothYplus;
    if (variant == 11) {
      const double F = smooth ? std::max(yplus, UplusMin) : std::max(2.5 * std::log(30.0 * y / Roughness), UplusMin);
      AddFixedKForm(q, F);
      continue;
    }
    const SideGradient g = (gradMode == 1 || gradMode == 4) ? GradientAlong(q, eastWest) : SideGradient{};
    double f = 2.5;
    if (gradMode == 4 && g.exists) f = 1.0 / KappaOfGradient(g.G, std::pow(w.S * q.kc, 1.5));
    const double F = smooth ? std::max(yplus, UplusMin) : std::max(f * std::log(30.0 * y / Roughness), UplusMin);
    if (gradMode == 1 && g.exists) {
      Cap[q.c] += w.R75 * std::sqrt(q.kc) * F / y * q.volume;
      Csource[q.c] += (q.T / F + g.G * y) * q.U2 / y * q.volume;
    } else {
      AddKForm(w, q, F, y);
    }
  }
  if (!q.wallTB()) return;
  const double y = std::min(1000.0, q.dk);
  const double yplus = Yplus(w, y, q.k);
  const double F0 = ((WallLawSides == 3 || WallLawSides == 5) && yplus < kSmoothYplus)
                        ? yplus
                        : std::log(30.0 * y / CellRoughness(q.c));
  const double F = std::max(2.5 * q.s * F0, UplusMin);
  if (variant == 11)
    AddFixedKForm(q, F);
  else
    AddKForm(w, q, F, y);
}

void EpsilonTerms(const WallConstants& w, const WallCell& q) {
  const double k15 = std::pow(q.kc, 1.5);
  if (TurbulenceModel == 16) {
    for (bool eastWest : {true, false})
      if (eastWest ? q.wallEW() : q.wallNS())
        AddFixedEpsilonForm(q.c, k15 / (0.21908 * SideDistance(q, eastWest) + 1e-20));
    if (q.wallTB()) AddFixedEpsilonForm(q.c, q.s * k15 / (0.21908 * std::min(1000.0, q.dk) + 1e-20));
    return;
  }
  // Models 14, 15 and 17 and above: the wall cells keep the cleared zero.
  if (TurbulenceModel >= 14) return;
  const int gradMode = WallPressureGradMode;
  for (bool eastWest : {true, false}) {
    if (!(eastWest ? q.wallEW() : q.wallNS())) continue;
    double kappa = Kappa;
    if (gradMode == 4 || gradMode == 5) {
      const SideGradient g = GradientAlong(q, eastWest);
      // 5196.1 is 300^1.5, kept also with Cmu 0.0845.
      if (g.exists) kappa = KappaOfGradient(g.G, 5196.1 * k15);
    }
    AddFixedEpsilonForm(q.c, w.C75 * k15 / (kappa * SideDistance(q, eastWest)));
  }
  if (q.wallTB()) AddFixedEpsilonForm(q.c, q.s * w.C75 * k15 / (Kappa * std::min(1000.0, q.dk)));
}

// The laminar friction of a smooth wall: dynamic viscosity times area over distance.
double LaminarFriction(double A, double y) { return 0.001 * A / y; }

void VelocityTerms(const WallConstants& w, const WallCell& q, int equation) {
  const int gradMode = WallPressureGradMode;
  const double rough = 31.62 * std::sqrt(w.S * q.kc);
  for (int slot : {kEast, kWest, kNorth, kSouth}) {
    if (!q.wall[slot]) continue;
    const int f = q.face[slot];
    const bool eastWest = slot == kEast || slot == kWest;
    const double A = Fareas[f];
    const double y = SideDistance(q, eastWest);
    double a;
    if (WallLawSides == 3 && Yplus(w, y, q.k) < kSmoothYplus) {
      a = LaminarFriction(A, y);
    } else {
      const SideGradient g = (gradMode == 1 || gradMode == 4) ? GradientAlong(q, eastWest) : SideGradient{};
      double Q = w.S * q.kc;
      if (gradMode == 1 && g.exists) Q += g.G * y;
      const double kappa = (gradMode == 4 && g.exists) ? KappaOfGradient(g.G, std::pow(Q, 1.5)) : Kappa;
      const double L = std::max(std::log(30.0 * y / Roughness), kappa * UplusMin1);
      a = 31.62 * std::sqrt(Q) * kappa * A / L;
    }
    AddVelocityForm(q, equation, f, a, true);
  }
  const double y = std::min(1000.0, q.dk);
  const bool smooth = WallLawSides == 3 && Yplus(w, y, q.k) < kSmoothYplus;
  if (q.wall[kTop]) {
    const int f = q.face[kTop];
    const double A = Fareas[f];
    double a;
    if (smooth || (WallLawSides == 5 && Cgamma[q.c] < 0.0011)) {
      a = LaminarFriction(A, y);
    } else {
      const double L = std::max(std::log(30.0 * y / Roughness), Kappa * UplusMin1);
      a = rough * Kappa * A / L;
    }
    AddVelocityForm(q, equation, f, a, false);
  }
  if (q.wall[kBottom]) {
    const int f = q.face[kBottom];
    const double A = Fareas[f];
    double a;
    if (smooth) {
      a = LaminarFriction(A, y);
    } else {
      const double L = std::max(std::log(30.0 * y / CellRoughness(q.c)), Kappa * UplusMin1);
      a = rough * Kappa * A / (q.s * L);
    }
    AddVelocityForm(q, equation, f, a, false);
  }
}

}  // namespace

void StandardWallTerms(const WallConstants& w, const WallCell& q, int equation, int variant) {
  if (equation == 5)
    KTerms(w, q, variant);
  else if (equation == 6)
    EpsilonTerms(w, q);
  else
    VelocityTerms(w, q, equation);
}

void SurfaceEpsilon(const WallConstants& w, int c) {
  // Twice the half-heights of the cell and every cell below it: the depth.
  double half = 0.0;
  for (int b = c; b > 0; b = Ccellb[b]) half += Ckdist[b];
  const double D = 2.0 * half;
  const double kc = std::max(Ckinen[c], MinK);
  AddFixedEpsilonForm(c, std::pow(kc, 1.5) / (F185Value * D + 1e-20));
}

}  // namespace telvo

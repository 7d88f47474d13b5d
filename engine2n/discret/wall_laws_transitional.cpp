// Wall-law variants 8 and 9: one wall function for smooth, transitional and
// rough walls with a viscous-sublayer reduction, on every wall with the
// cell's own roughness; variant 9 corrects the bed for the velocity normal
// to it.
#include <algorithm>
#include <cmath>

#include "discret/wall_law_terms.h"
#include "discret/wall_laws.h"
#include "model/model.h"

namespace telvo {

double TransitionalWallFactor(double yplus, double ustar, double ks, double kappaW, bool correct, double bedNormal) {
  const double yf = std::max(yplus, 11.7);
  const double ksplus = 1e6 * ustar * ks;
  double u;
  if (ksplus < 2.25) {
    u = std::log(9.0 * yf) / kappaW;
  } else if (ksplus > 90.0) {
    const double yr = 1e-6 * yf / ustar;
    u = std::log(30.0 * yr / ks) / kappaW;
  } else {
    const double lk = std::log(ksplus);
    u = std::log(yf) / kappaW + 5.5 + (3.0 - lk / kappaW) * std::sin(0.4258 * (lk - 0.811));
  }
  if (yplus < 11.7) u = u * yplus / 11.7;
  if (correct) {
    // Without friction velocity there is no ratio to form.
    double r = ustar != 0.0 ? bedNormal / ustar : 0.0;
    r = std::min(std::max(r, -0.1), 0.4);
    u = u + 0.25 * r * u * u;
  }
  return std::max(u, 0.025);
}

namespace {

// The bed's von Karman constant: damped by the sediment while "F 150" (second value) is 0.
double BedKappa(const WallCell& q) { return F150Mode == 0 ? Kappa / q.s : Kappa; }

double BedNormalVelocity(const WallCell& q) {
  const int f = q.face[kBottom];
  return q.U * Fvec_x[f] + q.V * Fvec_y[f] + q.W * Fvec_z[f];
}

double Distance(const WallCell& q, int slot) {
  return (slot == kEast || slot == kWest) ? q.di : (slot == kNorth || slot == kSouth) ? q.dj : q.dk;
}

// The k equation: y+ from kc and unbounded distances.
void KTerms(const WallConstants& w, const WallCell& q, int variant) {
  const double ks = CellRoughness(q.c);
  auto add = [&](double y, double kappaW, bool correct) {
    const double F = TransitionalWallFactor(Yplus(w, y, q.kc), q.ustar, ks, kappaW, correct,
                                            correct ? BedNormalVelocity(q) : 0.0);
    AddKForm(w, q, F, y);
  };
  if (q.wallEW()) add(q.di, Kappa, false);
  if (q.wallNS()) add(q.dj, Kappa, false);
  if (variant == 8) {
    if (q.wallTB()) add(q.dk, q.wall[kBottom] ? BedKappa(q) : Kappa, false);
    return;
  }
  if (q.wall[kTop]) add(q.dk, Kappa, false);
  if (q.wall[kBottom]) add(q.dk, BedKappa(q), true);
}

// Epsilon: distances bounded by 1000.
void EpsilonTerms(const WallConstants& w, const WallCell& q) {
  const bool model16 = TurbulenceModel == 16;
  if (TurbulenceModel >= 14 && !model16) return;
  const double k15 = std::pow(q.kc, 1.5);
  auto value = [&](double y, double s) {
    return model16 ? s * k15 / (0.21908 * y + 1e-20) : s * w.C75 * k15 / (Kappa * y);
  };
  if (q.wallEW()) AddFixedEpsilonForm(q.c, value(std::min(q.di, 1000.0), 1.0));
  if (q.wallNS()) AddFixedEpsilonForm(q.c, value(std::min(q.dj, 1000.0), 1.0));
  if (q.wallTB()) AddFixedEpsilonForm(q.c, value(std::min(q.dk, 1000.0), q.s));
}

// The velocity equations: y+ from the stored k, a = T A / U+ per wall face.
void VelocityTerms(const WallConstants& w, const WallCell& q, int equation, int variant) {
  const double ks = CellRoughness(q.c);
  for (int slot : {kEast, kWest, kNorth, kSouth, kTop, kBottom}) {
    if (!q.wall[slot]) continue;
    const int f = q.face[slot];
    const bool bed = slot == kBottom;
    const bool correct = bed && variant == 9;
    const double y = Distance(q, slot);
    const double F = TransitionalWallFactor(Yplus(w, y, q.k), q.ustar, ks, bed ? BedKappa(q) : Kappa, correct,
                                            correct ? BedNormalVelocity(q) : 0.0);
    AddVelocityForm(q, equation, f, q.T * Fareas[f] / F, slot != kTop && !bed);
  }
}

}  // namespace

void TransitionalWallTerms(const WallConstants& w, const WallCell& q, int equation, int variant) {
  if (equation == 5)
    KTerms(w, q, variant);
  else if (equation == 6)
    EpsilonTerms(w, q);
  else
    VelocityTerms(w, q, equation, variant);
}

}  // namespace telvo

/*
 * Turns each record into a velocity or flux per cell and books it as an explicit exchange between
 * vertical neighbours. The flux is taken from the values of the cell it leaves and goes into
 * `Csource` alone, so `Cap` stays untouched. Every loop visits a cell once as the giver, while its
 * neighbours may add to it as a receiver.
 */
#include "wq/vertical_transfer.h"

#include <algorithm>
#include <cmath>

#include "wq/light.h"
#include "wq/wq_terms.h"

namespace telvo {

namespace {

// The mass that a vertical velocity w (m/s) carries out of cell c.
double Carried(double w, int c, int F) { return w * TopArea(c) * 1000.0 * std::max(Wq(F, c), 0.0); }

}  // namespace

void TransferVertically(int c, double H) {
  if (H > 0.0 && Ccellt[c] != 0) {
    Csource[c] -= H;
    Csource[Ccellt[c]] += H;
  } else if (H < 0.0) {
    // H is negative here: -5 takes 5 from this cell and gives 5 to the one below.
    Csource[c] += H;
    if (Ccellb[c] != 0) Csource[Ccellb[c]] -= H;
  }
}

double WaterViscosity(double T) { return std::exp(0.55234 - 0.026668 * T) * 1e-6; }

double StokesVelocity(double d, double s, double rho, double nu) { return d * (d / s) * (1.0 - rho) * 0.545 / nu; }

void VerticalVelocityTransfer(const QRecord& q) {
  for (int c = 1; c <= NoCells; ++c) TransferVertically(c, Carried(q.R1, c, q.Component));
}

void LimitedVerticalTransfer(const QRecord& q) {
  const int F = q.Component;
  // p2 is the half-saturation constant, p1 the velocity.
  for (int c = 1; c <= NoCells; ++c) {
    const double C = Wq(F, c);
    // The limit at 0 covers only the fraction, so the sign of p1 alone sets the direction.
    TransferVertically(c, TopArea(c) * 1000.0 * q.R1 * std::max(C * Wq(q.I1, c) / (C + q.R2), 0.0));
  }
}

void StokesRiseByDensity(const QRecord& q) {
  for (int c = 1; c <= NoCells; ++c) {
    // A relative density of 0.9 gives the factor 0.1 and a rise, 1.1 gives -0.1 and sinking.
    const double w = StokesVelocity(q.R1, q.R2, Wq(q.I1, c), WaterViscosity(Wq(q.I2, c)));
    TransferVertically(c, Carried(w, c, q.Component));
  }
}

void StokesRiseLimited(const QRecord& q) {
  const double nu = WaterViscosity(q.R3);
  for (int c = 1; c <= NoCells; ++c) {
    double w = StokesVelocity(q.R1, q.R2, Wq(q.I1, c), nu);
    // Never more than the cell's height in one step.
    const double wmax = 2.0 * Ckdist[c] / (TimeStep + 1e-30);
    // A half height of 0.25 m and a step of 10 s limit the speed to 0.05 m/s either way.
    if (w > 0.0 && w >= wmax) w = wmax;
    if (w < 0.0 && w <= -wmax) w = -wmax;
    TransferVertically(c, Carried(w, c, q.Component));
  }
}

void StokesRiseByLight(const QRecord& q) {
  const int F = q.Component;
  const double I0 = SurfaceLight();
  for (int c = 1; c <= NoCells; ++c) {
    const double C = Wq(F, c);
    const double I = LocalLight(c, q.R1 * C + q.R2, I0);
    // The constituent's own value is the colony's start density.
    const double rho = std::clamp(ColonyDensityStep(C, q.R3, q.R6, q.R5 + q.R4 * I, I), 0.7, 1.5);
    const double nu = WaterTemperature == 1 ? WaterViscosity(Cwq[0][c]) : 1e-6;
    TransferVertically(c, Carried(StokesVelocity(q.R7, q.R8, rho, nu), c, F));
  }
}

void SwimTowardsLight(const QRecord& q) {
  const int F = q.Component;
  const double I0 = SurfaceLight();
  for (int c = 1; c <= NoCells; ++c) {
    const double I = LocalLight(c, q.R1 * Wq(F, c) + q.R2, I0);
    // For p3 = 100 and p5 = 50, light of 75 gives half of p4 upwards; light of 150 or more gives
    // all of p4 downwards.
    const double g = std::clamp((q.R3 - I) / q.R5, -1.0, 1.0);
    TransferVertically(c, Carried(g * q.R4, c, F));
  }
}

}  // namespace telvo

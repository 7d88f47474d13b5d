#include "wq/water_quality_processes.h"

#include <algorithm>
#include <cmath>

#include "wq/light.h"
#include "wq/local_kinetics.h"
#include "wq/vertical_transfer.h"
#include "wq/wq_terms.h"

namespace telvo {

namespace {

// A growth rate limited by light (for 152, 162 and 42 the light of the cell,
// for 361, 252, 371 and 261 a light field constituent) and by nutrients.
double Nutrient(double rate, double C, double half) { return rate * C / (half + C); }

// Relative density of colonies that the light raises, limited to 0.7 .. 1.5.
double LimitedDensity(double rho) { return std::clamp(rho, 0.7, 1.5); }

template <typename Rate>
void ForCells(const QRecord& q, Rate rate) {
  const double I0 = SurfaceLight();
  for (int c = 1; c <= NoCells; ++c) rate(c, q.Component, I0);
}

void Code152(const QRecord& q) {
  ForCells(q, [&](int c, int F, double I0) {
    const double I = LocalLightScaled(c, q.R1, I0);
    GrowthTerm(c, F, MinOrSecond(std::max(LightLimitation(I, q.R3) * q.R2, q.R4), q.R5));
  });
}

void Code162(const QRecord& q) {
  ForCells(q, [&](int c, int F, double I0) {
    const double I = LocalLight(c, q.R1 * Wq(q.I1, c) + q.R2, I0);
    GrowthTerm(c, F, MinOrSecond(std::max(LightLimitation(I, q.R4) * q.R3, q.R5), q.R6));
  });
}

void Code42(const QRecord& q) {
  ForCells(q, [&](int c, int F, double I0) {
    const double I = LocalLight(c, q.R1 * Wq(F, c) + q.R2, I0);
    GrowthTerm(c, F, LightLimitation(I, q.R4) * q.R3);
  });
}

void Code281(const QRecord& q) {
  ForCells(q, [&](int c, int F, double I0) {
    const double I = LocalLight(c, q.R1 * Wq(F, c) + q.R2, I0);
    const double mu = MinOrSecond(LightLimitation(I, q.R4) * q.R3, Nutrient(q.R5, Wq(q.I1, c), q.R6),
                                  Nutrient(q.R5, Wq(q.I2, c), q.R7));
    GrowthTerm(c, F, mu * TemperatureFactor(q.R8, c));
  });
}

void Code291(const QRecord& q) {
  ForCells(q, [&](int c, int F, double I0) {
    const double I = LocalLight(c, q.R1 * Wq(q.I1, c) + q.R2, I0);
    const double mu = MinOrSecond(LightLimitation(I, q.R4) * q.R3, Nutrient(q.R5, Wq(F, c), q.R6),
                                  Nutrient(q.R5, Wq(q.I2, c), q.R7));
    LossTerm(c, F, mu * TemperatureFactor(q.R8, c), q.R9);
  });
}

void Code272(const QRecord& q) {
  ForCells(q, [&](int c, int F, double I0) {
    const double I = LocalLightScaled(c, q.R1 * Wq(q.I1, c) + q.R2, I0);
    const double C2 = Wq(q.I2, c);
    const double mu = MinOrSecond(std::max(MinOrSecond(LightLimitation(I, q.R4) * q.R3, C2 / (q.R5 + 1e-30 + C2)), q.R6), q.R7);
    GrowthTerm(c, F, mu);
  });
}

void Code361(const QRecord& q) {
  ForCells(q, [&](int c, int F, double) {
    const double mu = MinOrSecond(LightLimitation(Wq(q.I1, c), q.R2) * q.R1, Nutrient(q.R3, Wq(q.I2, c), q.R4),
                                  Nutrient(q.R3, Wq(q.I3, c), q.R5));
    GrowthTerm(c, F, mu * TemperatureFactor(q.R6, c));
  });
}

void Code252(const QRecord& q) {
  ForCells(q, [&](int c, int F, double) {
    const double mu = MinOrSecond(LightLimitation(Wq(q.I1, c), q.R2) * q.R1, Nutrient(q.R3, Wq(q.I2, c), q.R4));
    GrowthTerm(c, F, mu * TemperatureFactor(q.R5, c));
  });
}

void Code371(const QRecord& q) {
  ForCells(q, [&](int c, int F, double) {
    const double mu = MinOrSecond(LightLimitation(Wq(q.I1, c), q.R2) * q.R1, Nutrient(q.R3, Wq(F, c), q.R4),
                                  Nutrient(q.R3, Wq(q.I2, c), q.R5));
    LossTerm(c, F, mu * TemperatureFactor(q.R6, c), q.R7);
  });
}

void Code261(const QRecord& q) {
  ForCells(q, [&](int c, int F, double) {
    const double mu = MinOrSecond(LightLimitation(Wq(q.I1, c), q.R2) * q.R1, Nutrient(q.R3, Wq(F, c), q.R4));
    LossTerm(c, F, mu * TemperatureFactor(q.R5, c), q.R6);
  });
}

void Code151(const QRecord& q) {
  ForCells(q, [&](int c, int F, double I0) {
    const double I = LocalLightScaled(c, q.R1, I0);
    FixValue(c, LimitedDensity(ColonyDensityStep(Wq(F, c), q.R2, q.R5, q.R4 + q.R3 * I, I)));
  });
}

void Code161(const QRecord& q) {
  ForCells(q, [&](int c, int F, double I0) {
    const double I = LocalLight(c, q.R1 * Wq(q.I1, c) + q.R2, I0);
    FixValue(c, LimitedDensity(ColonyDensityStep(Wq(F, c), q.R3, q.R6, q.R5 + q.R4 * I, I)));
  });
}

void Code282(const QRecord& q) {
  ForCells(q, [&](int c, int F, double I0) {
    const double I = LocalLight(c, q.R1 * Wq(q.I1, c) + q.R2, I0);
    // Raised to p7, then lowered to p8: p8 wins when the two cross.
    const double rho = ColonyDensityStep(Wq(F, c), q.R3, q.R6, q.R5 + q.R4 * Wq(q.I2, c), I);
    FixValue(c, std::min(std::max(rho, q.R7), q.R8));
  });
}

// The weight of one step of a relaxation over the time p: 1 when p <= dt.
double StepWeight(double p) { return MinOrSecond(TimeStep / p, 1.0); }

// C_F relaxed towards `target` over the time p, as a term.  A steady run
// takes the limit of a vanishing step: the rate 1 / p, and for p not above
// 0 (at once) the target itself, which is the value X(v) fixes.
void RelaxTowards(int c, int F, double target, double p) {
  if (!WqSteady())
    Csource[c] += (target - Wq(F, c)) * StepWeight(p) * Volume[c] * 1000.0 / TimeStep;
  else if (p > 0.0)
    Csource[c] += (target - Wq(F, c)) / p * Volume[c] * 1000.0;
  else
    FixValue(c, target);
}

void Code132(const QRecord& q) {
  ForCells(q, [&](int c, int F, double I0) {
    const double I = LocalLight(c, q.R1 * Wq(q.I1, c) + q.R2, I0);
    const double w = StepWeight(q.R3);
    FixValue(c, I * w + (1.0 - w) * Wq(F, c));
  });
}

void Code133(const QRecord& q) {
  ForCells(q, [&](int c, int F, double I0) {
    const double I = LocalLight(c, q.R1 * Wq(q.I1, c) + q.R2, I0);
    RelaxTowards(c, F, I, q.R3);
  });
}

void Code113(const QRecord& q) {
  ForCells(q, [&](int c, int F, double) {
    RelaxTowards(c, F, Wq(q.I1, c), q.R1);
  });
}

// The order is part of the model: a fixing code overwrites what the codes
// before it added, and the light field pins what the codes before it added.
constexpr ProcessStep ProcessOrder[] = {
    {152, Code152},  {162, Code162},  {81, StokesRiseByLight},
    {42, Code42},    {6100, LightField}, {281, Code281},
    {361, Code361},  {252, Code252},  {291, Code291},
    {371, Code371},  {261, Code261},  {121, ExponentialReaction},
    {272, Code272},  {151, Code151},  {161, Code161},
    {282, Code282},  {132, Code132},  {133, Code133},
    {113, Code113},  {221, StokesRiseByDensity}, {131, StokesRiseLimited},
    {51, SwimTowardsLight},
};

}  // namespace

void GrowthTerm(int c, int F, double mu) {
  Csource[c] += StepGrowth(mu * PerDay / WqInnerCount()) * Wq(F, c) * Volume[c] * 1000.0;
}

void LossTerm(int c, int F, double mu, double y) {
  Csource[c] -= StepGrowth(mu * y * PerDay / WqInnerCount()) * Wq(F, c) * Volume[c] * 1000.0;
}

void FixValue(int c, double v) {
  Csource[c] = v * 1e30;
  Cap[c] = 1e30;
}

void LightField(const QRecord& q) {
  // a1 counts the extinguishing constituents a2 .. a(a1 + 1); the reader
  // keeps it within 0 .. 5.
  const int count = std::clamp(q.I1, 0, 5);
  const int a[5] = {q.I2, q.I3, q.I4, q.I5, q.I6};
  const double p[10] = {q.R1, q.R2, q.R3, q.R4, q.R5, q.R6, q.R7, q.R8, q.R9, q.R10};
  const double I0 = SurfaceLight();
  for (int c = 1; c <= NoCells; ++c) {
    const double depth = count > 0 ? LightDepth(c) : 0.0;
    double b = 1.0;
    for (int k = 0; k < count; ++k) {
      const double kappa = p[2 * k] * Cwq[a[k]][c] + p[2 * k + 1];
      b = std::min(1.0, b * std::exp(-kappa * depth));
    }
    // Added, not overwritten: what was assembled stays a negligible share.
    Csource[c] += std::max(0.0, b * I0) * 1e30;
    Cap[c] += 1e30;
  }
}

void WaterQualityProcesses() {
  RunInOrder(ProcessOrder, WqConstituent());
}

}  // namespace telvo

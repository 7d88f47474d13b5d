#include "wq/local_kinetics.h"

#include <algorithm>
#include <cmath>

#include "files/timei.h"
#include "wq/wq_terms.h"

namespace telvo {

namespace {

// p1 (1 - |p1|)^(dt n - 1): a decay of the term over the inner iterations.
double Decayed(double p1) { return p1 * std::pow(1.0 - std::fabs(p1), TimeStep * WqInnerCount() - 1.0); }

// The product term that codes 4, 1004 and 2004 never let fall below C_a2.
double AtLeastSecond(const QRecord& q, int c) {
  return std::max(q.R1 * Wq(q.I1, c) * Wq(q.I2, c), Wq(q.I2, c));
}

bool IsSurfaceCell(int c) { return Ccellt[c] == 0; }
bool IsBedCell(int c) { return Ccellb[c] == 0; }

}  // namespace

LocalPass LocalPassOf(int code) {
  switch (code) {
    case 1: case 2: case 3: case 4: case 5: case 120: case 230: case 340: return LocalPass::Volume;
    case 2001: case 2002: case 2003: case 2004: return LocalPass::Bed;
    default: return code >= 1001 && code <= 1012 ? LocalPass::Surface : LocalPass::None;
  }
}

double LocalProcessTerm(const QRecord& q, int c, double J) {
  const int F = q.Component;
  switch (q.Code) {
    case 1: return J * Decayed(q.R1);
    case 2: return J * Decayed(q.R1) * Wq(q.I1, c);
    case 3: case 1003: case 2003: return J * q.R1 * Wq(q.I1, c) * Wq(q.I2, c);
    case 4: case 1004: case 2004: return J * AtLeastSecond(q, c);
    case 120: return J * q.R1 * Wq(F, c) * Wq(q.I1, c) / (q.R2 + Wq(q.I1, c));
    case 230:
      return J * q.R1 * Wq(F, c) *
             MinOrSecond(Wq(q.I1, c) / (q.R2 + Wq(q.I1, c)), Wq(q.I2, c) / (q.R3 + Wq(q.I2, c)));
    case 340:
      // The third factor divides by C_a2 + p4, as the model was calibrated.
      return J * q.R1 * Wq(F, c) *
             MinOrSecond(Wq(q.I1, c) / (q.R2 + Wq(q.I1, c)), Wq(q.I2, c) / (q.R3 + Wq(q.I2, c)),
                         Wq(q.I3, c) / (Wq(q.I2, c) + q.R4));
    case 1001: case 2001: return J * q.R1;
    // Relaxation towards the constituent a1 that the data set names.
    case 1002: return J * q.R1 * (Wq(q.I1, c) - Wq(F, c));
    case 1012: case 2002: return J * q.R1 * Wq(q.I1, c);
    default: return 0.0;  // 5, 1005 to 1011 and codes of other passes
  }
}

void LocalProcesses(LocalPass pass, int F) {
  // The pass's records of F, in record order.
  const QRecord* records[MaxQRecords];
  int n = 0;
  const int nq = std::min(NoQ, MaxQRecords);
  for (int r = 0; r < nq; ++r)
    if (QRecords[r].Component == F && LocalPassOf(QRecords[r].Code) == pass) records[n++] = &QRecords[r];
  if (n == 0) return;
  for (int c = 1; c <= NoCells; ++c) {
    if (pass == LocalPass::Surface && !IsSurfaceCell(c)) continue;
    if (pass == LocalPass::Bed && !IsBedCell(c)) continue;
    const double J = pass == LocalPass::Surface ? 1000.0 * TopArea(c) : 1000.0 * Volume[c];
    for (int k = 0; k < n; ++k) Csource[c] += LocalProcessTerm(*records[k], c, J);
  }
}

void BedResuspension(const QRecord& q) {
  for (int c = 1; c <= NoCells; ++c) {
    if (!IsBedCell(c)) continue;
    // 300 k stands for the bed shear stress; p1 is its critical value.
    const double x = std::max(300.0 * Ckinen[c] - q.R1, 0.0);
    Csource[c] += std::pow(x, q.R3) * BottomArea(c) * q.R2 * 1000.0;
  }
}

void SurfaceHeatExchange(const QRecord& q) {
  const double S = TimeiInterpolate(stime, TimeiWq);
  const double Ta = TimeiInterpolate(stime, TimeiWq2);
  const double W = TimeiInterpolate(stime, TimeiWind, 0);
  const double Tak = Ta + 273.0;
  // Short-wave input and the long-wave radiation of the air.
  const double Hin = q.R1 * S + (1.0 - q.R4) * 0.0049 * Tak * Tak * Tak * Tak * (q.R2 + 0.031 * std::sqrt(q.R3));
  for (int c = 1; c <= NoCells; ++c) {
    if (!IsSurfaceCell(c)) continue;
    const double T = Cwq[0][c];
    const double Tk = T + 273.0;
    const double es = 4.596 * std::exp(17.27 * T / (T + 237.3));
    const double H = Hin - W * q.R6 * (T - Ta) - 0.0049 * q.R5 * Tk * Tk * Tk * Tk - W * (q.R2 - es);
    Csource[c] += H * TopArea(c) * 1000.0;
  }
}

void SurfaceExchangeEddy(const QRecord& q) {
  const int F = q.Component;
  for (int c = 1; c <= NoCells; ++c)
    if (IsSurfaceCell(c)) Csource[c] += (q.R1 - Wq(F, c)) * TopArea(c) * Cgamma[c] * q.R2 * 1000.0;
}

void ExponentialReaction(const QRecord& q) {
  const int F = q.Component;
  const double n = WqInnerCount();
  for (int c = 1; c <= NoCells; ++c) {
    const double r = q.R1 * Wq(q.I1, c) * Wq(F, c) * TemperatureFactor(q.R2, c);
    Csource[c] += Volume[c] * 1000.0 * StepGrowth(r * PerDay / n);
  }
}

}  // namespace telvo

// Pieces that every water-quality process shares: the rate constant, the
// inner-iteration count, the NaN-aware minimum, the values of a record at a
// cell, and the walk over the records of one code.
#pragma once

#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "model/model.h"

namespace telvo {

// Per-day rates to per-second rates: a day has 86,400 s.
constexpr double PerDay = 1.0 / 86400.0;

// The smaller of a and b; b when the comparison is undecided (a NaN), so
// that a ratio 0/0 of a zero half-saturation constant passes over.
inline double MinOrSecond(double a, double b) { return a < b ? a : b; }
inline double MinOrSecond(double a, double b, double c) { return MinOrSecond(MinOrSecond(a, b), c); }

// dt and n of the rates: `TimeStep` and the inner-iteration count of "F 33",
// at least 1 (a count of 0 is accepted by the reader and would divide by 0).
inline double WqInnerCount() { return InnerIterMax > 1 ? (double)InnerIterMax : 1.0; }

// A steady run has no time step (`TimeStep` not above 1e-8; 1e-20 by
// default), so the rate forms take their limit for a vanishing step there:
// dividing by the step would give 0 / 0 at 0, and at 1e-20 no change at all
// (exp(x dt) rounds to 1).
inline bool WqSteady() { return !(TimeStep > 1e-8); }

// (exp(r dt) - 1) / dt: what a rate r (1/s) changes over one step, per
// second and unit amount; r itself in a steady run.
inline double StepGrowth(double r) { return WqSteady() ? r : (std::exp(r * TimeStep) - 1.0) / TimeStep; }

// The constituent whose equation is being assembled.
inline int WqConstituent() { return Equation - 8; }

// Concentration of constituent a at cell c.
inline double Wq(int a, int c) { return Cwq[a][c]; }

// Top- and bottom-face areas of cell c.
inline double TopArea(int c) { return Fareas[Csurft[c]]; }
inline double BottomArea(int c) { return Fareas[Csurfb[c]]; }

// A record of `code` for constituent F with its integers a1.. and reals p1..
// in order (at most 6 and 10; the rest 0), as a data set would give it.
QRecord MakeQRecord(int code, int F, std::initializer_list<int> ints, std::initializer_list<double> reals);

// theta^(T - 20) when constituent 0 is the water temperature ("F 67" 1),
// else 1.
double TemperatureFactor(double theta, int c);

// Calls f(q) for every record of `code` whose component is F, in record order.
template <typename Fn>
void ForRecords(int code, int F, Fn f) {
  const int n = NoQ < MaxQRecords ? NoQ : MaxQRecords;
  for (int r = 0; r < n; ++r)
    if (QRecords[r].Code == code && QRecords[r].Component == F) f(QRecords[r]);
}

// A code and the routine that runs one of its records; a table of them gives
// an order of codes, run with RunInOrder: per code every record of F.
struct ProcessStep {
  int code;
  void (*run)(const QRecord&);
};
template <std::size_t N>
void RunInOrder(const ProcessStep (&order)[N], int F) {
  for (const ProcessStep& step : order) ForRecords(step.code, F, step.run);
}

}  // namespace telvo

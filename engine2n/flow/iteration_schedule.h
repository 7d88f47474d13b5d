// The iteration schedule that the flow drivers share: when a count is a
// multiple, which outer iterations report, when `timeo` gets a row.
#pragma once

#include <cmath>

#include "model/model.h"

namespace telvo {

// A count is a multiple of n when the remainder is below 0.001; 0 never
// divides.
inline bool MultipleOf(double count, double n) { return n != 0 && std::fabs(std::fmod(count, n)) < 0.001; }

// `PrintSkip`: report every iteration below 10, every tenth below 100, the
// last one and every "F 53" one.
inline void PrintDecision() {
  if (PrintLetter == 'E' || PrintLetter == 'D' || Iter < 10 || Iter == iterGlobalMax ||
      (Iter < 100 && MultipleOf(Iter, 10)))
    PrintSkip = 0;
  else
    PrintSkip = MultipleOf(Iter, PrintInterval) ? 0 : 1;
}

// A `timeo` row at every "F 53" fourth-value iteration and at Iter 2, once
// the first output group's time has come.
inline bool TimeoDue() {
  return NoTimeoGroups > 0 && SedimentMode == 0 && stime >= TimeoGroups[0].Time &&
         (MultipleOf(Iter, TimeoInterval) || Iter == 2);
}

// The `timeo` row of the time step just computed, when one is due: at the
// end of the step (after the surface moved between time steps), so that a
// row holds the fields of the time it names, the last time's too.
void TimeoRowOfStep();
// The same for a call that ends inside its step: a normal end (a transient
// run that converged with "F 221" 1, "F 36" 6's surface) writes the row; a
// failure (`ErrorFlag`, which every flow computation clears at its start)
// left fields of no time and writes none.
void TimeoRowOfStepEndedEarly();

inline bool TransientRun() { return TimeStep > 1e-8; }

// The outer iterations of a driver's call in a sediment run: `perStep` for
// its time step, none when "K 1" gives the run no step (the sediment run
// then starts the flow all the same, so that the result it ends with holds
// the field a run of steps starts from).
inline int SedimentStepIterations(int perStep) { return iterGlobalMax >= 1 ? perStep : 0; }

// The cell and face ranges of a computation over the whole cell list.
inline void WholeGridRanges() {
  CellFirst = 1;
  CellLast = NoCells;
  SurfStart = 1;
  SurfEnd = NoSurfaces;
}

// "F 143": the regression sums of the surface pressure of every column of
// the base grid.
void TrendSums();

}  // namespace telvo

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

}  // namespace telvo

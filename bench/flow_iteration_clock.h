// The clock of a flow benchmark: the driver's outer-iteration hook records
// when each iteration ends, the operator new calls after the first and the
// last, and the "F 1" P slots of the last.  Include once per program (it
// brings the counting operator new).
#pragma once

#include <omp.h>

#include "bench/new_count.h"
#include "model/model.h"

namespace telvo::bench {

inline constexpr int FlowIterations = 11;

inline double IterationEnd[FlowIterations + 1];
inline long long NewAfterFirst = 0, NewAfterLast = 0;
inline double Slots[26];

inline void AtIterationEnd() {
  IterationEnd[Iter] = omp_get_wtime();
  if (Iter == 1) NewAfterFirst = NewCalls.load();
  if (Iter == FlowIterations) {
    NewAfterLast = NewCalls.load();
    for (int m = 0; m <= 25; ++m) Slots[m] = OmpTime[m];
  }
}

// The mean of iterations 2 to the last.
inline double SecondsPerIteration() { return (IterationEnd[FlowIterations] - IterationEnd[1]) / (FlowIterations - 1); }

}  // namespace telvo::bench

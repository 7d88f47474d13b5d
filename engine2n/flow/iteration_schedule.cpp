/*
 * Writes the `timeo` row of a step when one is due, and accumulates per-column sums from which a
 * linear pressure trend over the call count can be fitted.
 */
#include "flow/iteration_schedule.h"

#include <algorithm>
#include <cstdint>

#include "files/timeo.h"

namespace telvo {

void TimeoRowOfStep() {
  if (TimeoDue()) WriteTimeo();
}

void TimeoRowOfStepEndedEarly() {
  if (ErrorFlag != 1) TimeoRowOfStep();
}

void TrendSums() {
  ++RegCount;
  if (RegN.empty()) return;
  for (int b = 1; b <= NoBlocks && b < MaxBlockRecords; ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.GridLevel != 0) continue;
    for (int i = std::max(r.IFirst, 0); i <= r.ILast && i < RegN.dim(0); ++i)
      for (int j = std::max(r.JFirst, 0); j <= r.JLast && j < RegN.dim(1); ++j) {
        int t = (int)GridZ[i][j][0];
        if (t < 1 || t > NoCells) continue;
        // Climbs to the column's top cell; the step cap ends the walk even if links form a loop.
        for (int steps = 0; Ccellt[t] > 0 && steps < NoCells; ++steps) t = Ccellt[t];
        RegN[i][j] += 1;
        RegSumT[i][j] += RegCount;
        // Widened before multiplying: from count 46341 on, the square exceeds a 32-bit int.
        RegSumT2[i][j] += (std::int64_t)RegCount * RegCount;
        RegSumP[i][j] += Pres[t];
        RegSumTP[i][j] += RegCount * Pres[t];
      }
  }
}

}  // namespace telvo

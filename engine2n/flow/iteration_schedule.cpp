#include "flow/iteration_schedule.h"

#include <algorithm>

#include "discret/inflow_boundary.h"
#include "flow/face_fluxes.h"
#include "flow/initialize_flow.h"
#include "grid/metric.h"

namespace telvo {

void PrintDecision() {
  if (PrintLetter == 'E' || PrintLetter == 'D' || Iter < 10 || Iter == iterGlobalMax ||
      (Iter < 100 && MultipleOf(Iter, 10)))
    PrintSkip = 0;
  else
    PrintSkip = MultipleOf(Iter, PrintInterval) ? 0 : 1;
}

bool TimeoDue() {
  return NoTimeoGroups > 0 && SedimentMode == 0 && stime >= TimeoGroups[0].Time &&
         (MultipleOf(Iter, TimeoInterval) || Iter == 2);
}

void AfterGridChange() {
  if (GridChanged != 1) return;
  GridChanged = 0;
  metric();
  InitializeFlow();
  SetInflowBoundary();
  FaceFluxes(SurfStart, SurfEnd);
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
        for (int steps = 0; Ccellt[t] > 0 && steps < NoCells; ++steps) t = Ccellt[t];
        RegN[i][j] += 1;
        RegSumT[i][j] += RegCount;
        RegSumT2[i][j] += RegCount * RegCount;
        RegSumP[i][j] += Pres[t];
        RegSumTP[i][j] += RegCount * Pres[t];
      }
  }
}

}  // namespace telvo

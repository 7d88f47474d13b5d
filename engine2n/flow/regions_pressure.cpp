// The pressure-correction regions: the centre coefficients with the
// residual, and the corrections.
#include <algorithm>

#include "flow/assembly_ranges.h"
#include "flow/correct_pressure_velocity.h"
#include "flow/parallel_regions.h"
#include "flow/region_chunks.h"
#include "flow/residual.h"
#include "model/model.h"

namespace telvo {

double PressureCorrectionCompleteChunks() {
  double* sums = ChunkSums();
  ForEachCellChunk([&](int c, int a, int b) {
    PressureCentreRange(a, b);
    sums[c] = ComputeResidualRegion(a, b);
    // The correction starts from zero; the residual is taken before.
    for (int i = a; i <= b; ++i) Cf[i] = 0.0;
  });
  return SumInChunkOrder(sums, std::max(NoThreads, 1));
}

void CorrectionChunks(int innerIteration) {
  const int n = innerIteration;
  ForEachCellChunk([&](int c, int a, int b) {
    int fa, fb;
    ChunkSurfaceRange(c, std::max(NoThreads, 1), fa, fb);
    CorrectPressureVelocityRange(n, fa, fb, a, b);
  });
  CorrectPressureVelocityFinish(CellFirst, CellLast);
}

}  // namespace telvo

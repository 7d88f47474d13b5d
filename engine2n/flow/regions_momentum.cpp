// The momentum regions: the coefficient reset of U, the sources that are
// cut into chunks, and the completion of each momentum equation.
#include <algorithm>

#include "discret/eddy_viscosity.h"
#include "discret/pressure_gradient.h"
#include "discret/wall_laws.h"
#include "flow/assembly_ranges.h"
#include "flow/parallel_regions.h"
#include "flow/region_chunks.h"
#include "flow/residual.h"
#include "model/model.h"

namespace telvo {

void MomentumResetChunks() {
  const int rangeFirst = CellFirst, rangeLast = CellLast;
  ForEachCellChunk([&](int, int a, int b) {
    EddyViscosityChunk(a, b, rangeFirst, rangeLast);
    ResetMomentumCoefficients(a, b);
  });
  EddyViscosityFinish(rangeFirst, rangeLast);
}

void MomentumSourceChunks() {
  const bool walls = !(TurbulenceModel >= 4 && TurbulenceModel <= 7 && F120Flag != 0);
  const int rangeFirst = CellFirst, rangeLast = CellLast;
  if (walls) WallLawsBegin();
  // The shallow-water columns of the wall laws reach above a chunk; they
  // come before the pressure gradient, as in one call over the range.
  ForEachCellChunkTwice(
      [&](int, int a, int b) {
        for (int c = a; c <= b; ++c) Cap[c] = Csource[c] = 0.0;
        if (walls) WallLawsCells(a, b);
      },
      [&] {
        if (walls) WallLawsColumns(rangeFirst, rangeLast);
      },
      [](int, int a, int b) { PressureGradientSource(a, b); });
}

MomentumCompletion MomentumCompleteChunks(int e) {
  double* sums = ChunkSums();
  int* bad = ChunkBadCells();
  const int P = std::max(NoThreads, 1);
  ForEachCellChunk([&](int c, int a, int b) {
    bad[c] = MomentumAssemblyRange(e, a, b);
    sums[c] = bad[c] == 0 ? ComputeResidualRegion(a, b) : 0.0;
  });
  // The chunks ascend with the cells: the first bad chunk holds the lowest
  // bad cell.
  for (int c = 1; c <= P; ++c)
    if (bad[c] != 0) return {0.0, bad[c]};
  return {SumInChunkOrder(sums, P), 0};
}

}  // namespace telvo

// The k and epsilon regions: the set-up of the equation and its completion.
#include <algorithm>

#include "discret/eddy_viscosity.h"
#include "discret/turbulence_production.h"
#include "discret/wall_laws.h"
#include "flow/assembly_ranges.h"
#include "flow/parallel_regions.h"
#include "flow/region_chunks.h"
#include "flow/residual.h"
#include "model/model.h"

namespace telvo {

void TurbulenceResetChunks() {
  const int equation = Equation;
  const bool walls = F120Flag == 0;
  const int rangeFirst = CellFirst, rangeLast = CellLast;
  // The production reads the eddy viscosity of the neighbours, which the
  // viscosity's finishing step may still change: it follows that step.
  ForEachCellChunkTwice(
      [&](int, int a, int b) {
        EddyViscosityChunk(a, b, rangeFirst, rangeLast);
        ResetTurbulenceCoefficients(equation, a, b);
      },
      [&] {
        EddyViscosityFinish(rangeFirst, rangeLast);
        if (walls) WallLawsBegin();
      },
      [&](int, int a, int b) {
        TurbulenceProduction(a, b);
        if (walls) WallLawsCells(a, b);
      });
  if (walls) WallLawsColumns(rangeFirst, rangeLast);
}

double TurbulenceCompleteChunks(const Array1<double>& f, double r) {
  const int equation = Equation;
  double* sums = ChunkSums();
  ForEachCellChunk([&](int c, int a, int b) {
    TurbulenceAssemblyRange(equation, a, b, r, f);
    sums[c] = ComputeResidualRegion(a, b);
  });
  return SumInChunkOrder(sums, std::max(NoThreads, 1));
}

}  // namespace telvo

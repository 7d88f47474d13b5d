// solver: hands the current equation to one of the point solvers by the
// settings; the first rule that applies is the only one carried out.
#include "model/model.h"
#include "solvers/solvers.h"

namespace telvo {

SolverPath ChooseSolverPath() {
  // The coupled step of the fast driver is marked by the driver itself, so
  // every other call of a fast run solves Cf by the ordinary rules.
  if (FastCoupledCall == 1) return SolverPath::MultiVar;
  if (CellActivityMode == 1) return SolverPath::Block1;
  if (CellActivityMode >= 2 && Blocks[2].WetDryBlock > 0 && Equation < 4 && !Cactive.empty())
    return SolverPath::Blocks2Then1;
  if (SolverVariant > 20) return SolverPath::GaussN;
  // Below one thread there is nothing to cut into chunks.
  if (NoThreads < 1) return SolverPath::Serial;
  if (ParallelRegionSwitch[8] == 1) return SolverPath::Serial;
  return SolverPath::Chunks;
}

void SolverChunk(int first, int last, int P, int t, int& chunkFirst, int& chunkLast) {
  const int chunk = (last - first + 1) / P;
  chunkFirst = first + (t - 1) * chunk;
  chunkLast = (t == P) ? last : first + t * chunk - 1;
}

void solver() {
  if (SolverCallHook) SolverCallHook();
  const int sweeps = 3 * SolverIterations[Equation];
  switch (ChooseSolverPath()) {
    case SolverPath::MultiVar:
      GaussSeidelMultiVar(CellFirst, CellLast, sweeps);
      return;
    case SolverPath::Block1:
      GaussSeidelKernel(Blocks[1].FirstCell, Blocks[1].LastCell, sweeps);
      return;
    case SolverPath::Blocks2Then1:
      GaussSeidelKernel(Blocks[2].FirstCell, Blocks[2].LastCell, sweeps);
      GaussSeidelKernel(Blocks[1].FirstCell, Blocks[1].LastCell, sweeps);
      return;
    case SolverPath::GaussN:
      GaussN(CellFirst, CellLast, sweeps);
      return;
    case SolverPath::Serial:
      GaussSeidelKernel(CellFirst, CellLast, sweeps);
      return;
    case SolverPath::Chunks:
      // Each thread sweeps its own contiguous chunk with no barrier between
      // sweeps; values across a chunk's seams are those of the call's start.
      GaussSeidelChunks(CellFirst, CellLast, sweeps, NoThreads);
      return;
  }
}

}  // namespace telvo

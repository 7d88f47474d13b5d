// Symmetric point Gauss-Seidel on one contiguous range of the current
// equation, in place on Cf; and the same sweeps on thread chunks whose seams
// read fixed values.
#include "model/model.h"
#include "solvers/solver_stencil.h"
#include "solvers/solvers.h"

namespace telvo {

namespace {

template <bool SOU, class A>
void PointSweeps(const Stencil& q, double* x, int first, int last, int sweeps, const A& acc) {
  for (int s = 0; s < sweeps; ++s) {
    for (int i = first; i <= last; ++i) x[i] = PointSum<A, SOU>(q, i, x, x, x, acc) / q.ap[i];
    for (int i = last; i >= first; --i) x[i] = PointSum<A, SOU>(q, i, x, x, x, acc) / q.ap[i];
  }
}

// The multi-connection form makes one pair of passes whatever the sweep count.
template <class A>
void MultiPair(const Stencil& q, double* x, int first, int last, int sou, const A& acc) {
  for (int i = first; i <= last; ++i) x[i] = MultiSum<A>(q, i, x, sou, true, acc) / q.ap[i];
  for (int i = last; i >= first; --i) x[i] = MultiSum<A>(q, i, x, sou, true, acc) / q.ap[i];
}

template <class A>
void Kernel(int first, int last, int sweeps, const A& acc) {
  const Stencil q = CurrentStencil();
  double* x = Cf.data();
  const int sou = CurrentSOU();
  if (VerticalGridVariant >= 1) {
    MultiPair(q, x, first, last, sou, acc);
  } else if (sou) {
    PointSweeps<true>(q, x, first, last, sweeps, acc);
  } else {
    PointSweeps<false>(q, x, first, last, sweeps, acc);
  }
}

}  // namespace

void GaussSeidelKernel(int first, int last, int sweeps) { Kernel(first, last, sweeps, PlainAccess{}); }

void GaussSeidelChunks(int first, int last, int sweeps, int P, ChunkRun run) {
  if (P <= 1) {
    GaussSeidelKernel(first, last, sweeps);
    return;
  }
  // Every chunk runs all its sweeps without meeting the others; across a
  // seam it reads the values the solution had when the call began.
  if (first > 1 || last < NoCells) CopyOutsideRange(first, last);
  SeamChunks(first, last, P, run, [sweeps](int a, int b) {
    if (a <= b) Kernel(a, b, sweeps, SeamAccess(OldSolution.data(), a, b));
  });
}

}  // namespace telvo

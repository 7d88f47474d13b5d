// Symmetric point Gauss-Seidel on one contiguous range of the current
// equation, in place on Cf.
#include "model/model.h"
#include "solvers/solver_stencil.h"
#include "solvers/solvers.h"

namespace telvo {

namespace {

template <class A, bool SOU>
void PointSweeps(const Stencil& q, double* x, int first, int last, int sweeps) {
  for (int s = 0; s < sweeps; ++s) {
    for (int i = first; i <= last; ++i) A::store(x, i, PointSum<A, SOU>(q, i, x, x, x) / q.ap[i]);
    for (int i = last; i >= first; --i) A::store(x, i, PointSum<A, SOU>(q, i, x, x, x) / q.ap[i]);
  }
}

// The multi-connection form makes one pair of passes whatever the sweep count.
template <class A>
void MultiPair(const Stencil& q, double* x, int first, int last, int sou) {
  for (int i = first; i <= last; ++i) A::store(x, i, MultiSum<A>(q, i, x, sou, true) / q.ap[i]);
  for (int i = last; i >= first; --i) A::store(x, i, MultiSum<A>(q, i, x, sou, true) / q.ap[i]);
}

template <class A>
void Kernel(int first, int last, int sweeps) {
  const Stencil q = CurrentStencil();
  double* x = Cf.data();
  const int sou = CurrentSOU();
  if (VerticalGridVariant >= 1) {
    MultiPair<A>(q, x, first, last, sou);
  } else if (sou) {
    PointSweeps<A, true>(q, x, first, last, sweeps);
  } else {
    PointSweeps<A, false>(q, x, first, last, sweeps);
  }
}

}  // namespace

void GaussSeidelKernel(int first, int last, int sweeps, SolverAccess access) {
  if (access == SolverAccess::Relaxed)
    Kernel<RelaxedAccess>(first, last, sweeps);
  else
    Kernel<PlainAccess>(first, last, sweeps);
}

}  // namespace telvo

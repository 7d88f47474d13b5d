// Five variables that share one set of neighbour coefficients, each with its
// own source and stored inverse centre coefficient, swept together.
#include "model/model.h"
#include "solvers/solver_stencil.h"
#include "solvers/solvers.h"

namespace telvo {

namespace {

// Renews all five variables at one cell, in place, before moving to the next cell. No variable
// enters another's sum, so the order of v does not matter and each one advances as in a
// Gauss-Seidel solution of its own.
template <bool SOU>
void MultiVarSweeps(int first, int last, int sweeps) {
  const Stencil q = CurrentStencil();
  double* x[5];
  const double* inv[5];
  const double* src[5];
  for (int v = 0; v < 5; ++v) {
    x[v] = &FastVars[v][0];
    // Holds the reciprocal of each variable's centre coefficient and must be filled before the
    // call: the update multiplies by it and does not read q.ap.
    inv[v] = &FastVars2[v][0];
    src[v] = &CsourceSize[v][0];
  }
  auto update = [&](int i) {
    // Neighbours and shared coefficients are loaded once for all five.
    const int E = q.ce[i], W = q.cw[i], N = q.cn[i], S = q.cs[i], T = q.ct[i], B = q.cb[i];
    const double ae = q.ae[i], aw = q.aw[i], an = q.an[i], as = q.as[i], at = q.at[i], ab = q.ab[i];
    int EE = 0, WW = 0, NN = 0, SS = 0, TT = 0, BB = 0;
    double aee = 0, aww = 0, ann = 0, ass = 0, att = 0, abb = 0;
    if constexpr (SOU) {
      // Each second neighbour is the first neighbour's own link in the same direction; without SOU
      // these indices stay 0 and unused.
      EE = q.ce[E]; WW = q.cw[W]; NN = q.cn[N]; SS = q.cs[S]; TT = q.ct[T]; BB = q.cb[B];
      aee = q.aee[i]; aww = q.aww[i]; ann = q.ann[i]; ass = q.ass[i]; att = q.att[i]; abb = q.abb[i];
    }
    for (int v = 0; v < 5; ++v) {
      const double* xv = x[v];
      double sum = ae * xv[E];
      sum = sum + aw * xv[W];
      sum = sum + an * xv[N];
      sum = sum + as * xv[S];
      sum = sum + at * xv[T];
      sum = sum + ab * xv[B];
      if constexpr (SOU) {
        sum = sum + aee * xv[EE];
        sum = sum + aww * xv[WW];
        sum = sum + ann * xv[NN];
        sum = sum + ass * xv[SS];
        sum = sum + att * xv[TT];
        sum = sum + abb * xv[BB];
      }
      sum = sum + src[v][i];
      x[v][i] = sum * inv[v][i];
    }
  };
  for (int s = 0; s < sweeps; ++s) {
    for (int i = first; i <= last; ++i) update(i);
    for (int i = last; i >= first; --i) update(i);
  }
}

}  // namespace

// The second-order terms also come in when VerticalGridVariant is 1 or more, but only if their
// arrays exist, because MultiVarSweeps<true> reads them at every cell. `sweeps` counts forward and
// backward pairs, so 2 renews each cell four times.
void GaussSeidelMultiVar(int first, int last, int sweeps) {
  if (sweeps < 1 || last < first) return;
  const bool sou = (SOUFlag[Equation] != 0 || VerticalGridVariant >= 1) && SecondNeighboursAllocated();
  if (sou)
    MultiVarSweeps<true>(first, last, sweeps);
  else
    MultiVarSweeps<false>(first, last, sweeps);
}

}  // namespace telvo

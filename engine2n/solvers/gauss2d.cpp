// Gauss2D: the current equation on one layer of cells, coupling each cell to
// its four horizontal neighbours only (five- or nine-point formula).
#include "model/model.h"
#include "solvers/solver_stencil.h"
#include "solvers/solvers.h"

namespace telvo {

namespace {

// Returns the neighbour sum plus the source without dividing by the centre coefficient; the
// callers divide by ap. Neighbour values go through acc, so one formula serves both a whole range
// and a chunk that must not read the running values of other chunks. With NINE the second
// neighbour is the same link followed twice, ce[ce[i]] for east, and the aee, aww, ann and ass
// arrays have to exist.
template <class A, bool NINE>
inline double Sum2D(const Stencil& q, idx_t i, const double* x, const A& acc = A{}) {
  const int E = q.ce[i], W = q.cw[i], N = q.cn[i], S = q.cs[i];
  double sum = q.ae[i] * acc.load(x, E);
  sum = sum + q.aw[i] * acc.load(x, W);
  sum = sum + q.an[i] * acc.load(x, N);
  sum = sum + q.as[i] * acc.load(x, S);
  if constexpr (NINE) {
    sum = sum + q.aee[i] * acc.load(x, q.ce[E]);
    sum = sum + q.aww[i] * acc.load(x, q.cw[W]);
    sum = sum + q.ann[i] * acc.load(x, q.cn[N]);
    sum = sum + q.ass[i] * acc.load(x, q.cs[S]);
  }
  return sum + q.src[i];
}

// The second-order terms are used where SOUFlag asks for them and their
// coefficients exist.
int SOU2D() { return SecondNeighboursAllocated() ? SOUFlag[Equation] : 0; }

// Jacobi pairs of the layer sum; `oneRegion` as in JacobiPairs.
template <bool oneRegion, bool NINE>
void Jacobi2D(const Stencil& q, double* x, double* o, int first, int last, int sweeps) {
  JacobiPairs<oneRegion>(x, o, first, last, sweeps, [&q](idx_t i, const double* in) {
    return Sum2D<PlainAccess, NINE>(q, i, in) / q.ap[i];
  });
}

// Updates x in place, so a cell sees values already renewed in the same pass, and the backward
// pass balances the direction of the forward one. With VerticalGridVariant at 1 or more, one pair
// of passes is made whatever `sweeps` says, even for 0.
template <class A>
void SerialScheme(const Stencil& q, double* x, int first, int last, int sweeps, int s, const A& acc) {
  if (VerticalGridVariant >= 1) {
    const int sou = s != 0 ? 1 : 0;
    for (int i = first; i <= last; ++i) x[i] = MultiSum<A>(q, i, x, sou, false, acc) / q.ap[i];
    for (int i = last; i >= first; --i) x[i] = MultiSum<A>(q, i, x, sou, false, acc) / q.ap[i];
    return;
  }
  for (int k = 0; k < sweeps; ++k) {
    if (s == 0) {
      for (int i = first; i <= last; ++i) x[i] = Sum2D<A, false>(q, i, x, acc) / q.ap[i];
      for (int i = last; i >= first; --i) x[i] = Sum2D<A, false>(q, i, x, acc) / q.ap[i];
    } else {
      for (int i = first; i <= last; ++i) x[i] = Sum2D<A, true>(q, i, x, acc) / q.ap[i];
      for (int i = last; i >= first; --i) x[i] = Sum2D<A, true>(q, i, x, acc) / q.ap[i];
    }
  }
}

}  // namespace

// The size test uses last - first, so the range 1..301 gives 300 and stays serial while 1..302 can
// take SchemeB. Under variant 27 an SOU2D value other than 0 or 1 also ends in SerialPairs, which
// treats every nonzero s as nine-point.
Gauss2DScheme ChooseGauss2DScheme(int first, int last) {
  const int v = SolverVariant, s = SOU2D();
  if (v == 27 && (s == 0 || s == 1)) return Gauss2DScheme::SchemeA;
  if ((v == 29 || v == 30 || v == 33) && s == 0 && last - first > 300) return Gauss2DScheme::SchemeB;
  return Gauss2DScheme::SerialPairs;
}

void Gauss2D(int first, int last, int sweeps) {
  const Stencil q = CurrentStencil();
  double* x = Cf.data();
  double* o = OldSolution.data();
  const int s = SOU2D();
  switch (ChooseGauss2DScheme(first, last)) {
    case Gauss2DScheme::SchemeA:
      if (s == 1)
        Jacobi2D<true, true>(q, x, o, first, last, sweeps);
      else
        Jacobi2D<true, false>(q, x, o, first, last, sweeps);
      return;
    case Gauss2DScheme::SchemeB:
      Jacobi2D<false, false>(q, x, o, first, last, sweeps);
      return;
    case Gauss2DScheme::SerialPairs:
      SerialScheme(q, x, first, last, sweeps, s, PlainAccess{});
      return;
  }
}

// Uses the serial scheme whatever SolverVariant is. Each chunk finishes all its sweeps alone,
// reading cells outside a..b from OldSolution, so the result depends on P. A chunk with a > b is
// empty and skipped.
void Gauss2DChunks(int first, int last, int sweeps, int P, ChunkRun run) {
  const Stencil q = CurrentStencil();
  double* x = Cf.data();
  const int s = SOU2D();
  if (P <= 1) {
    SerialScheme(q, x, first, last, sweeps, s, PlainAccess{});
    return;
  }
  SeamChunks(first, last, P, run, [&](int a, int b) {
    if (a <= b) SerialScheme(q, x, a, b, sweeps, s, SeamAccess(OldSolution.data(), a, b));
  });
}

}  // namespace telvo

// The current equation seen through raw pointers, and its point-update sums
// in the one summation order the point solvers share.
#pragma once

#include "model/model.h"
#include "model/threads.h"
#include "solvers/solver_access.h"
#include "solvers/solvers.h"

namespace telvo {

struct Stencil {
  const double *ap, *ae, *aw, *an, *as, *at, *ab, *src;
  const double *aee, *aww, *ann, *ass, *att, *abb;
  const int *ce, *cw, *cn, *cs, *ct, *cb;
};

inline bool SecondNeighboursAllocated() {
  return !Caee.empty() && !Caww.empty() && !Cann.empty() && !Cass.empty() && !Catt.empty() &&
         !Cabb.empty();
}

// 1 when the second-order upwind terms of the current equation are in use and
// their coefficients exist.
inline int CurrentSOU() { return (SOUFlag[Equation] != 0 && SecondNeighboursAllocated()) ? 1 : 0; }

inline Stencil CurrentStencil() {
  Stencil q{};
  q.ap = Cap.data(); q.ae = Cae.data(); q.aw = Caw.data(); q.an = Can.data();
  q.as = Cas.data(); q.at = Cat.data(); q.ab = Cab.data(); q.src = Csource.data();
  q.aee = Caee.data(); q.aww = Caww.data(); q.ann = Cann.data();
  q.ass = Cass.data(); q.att = Catt.data(); q.abb = Cabb.data();
  q.ce = Ccelle.data(); q.cw = Ccellw.data(); q.cn = Ccelln.data();
  q.cs = Ccells.data(); q.ct = Ccellt.data(); q.cb = Ccellb.data();
  return q;
}

// Right-hand side of cell i: the six neighbour terms, for the thirteen-point
// form the six second-neighbour terms, then the source, added left to right.
// xh holds the horizontal neighbours, xt the cells above, xb the cells below;
// `acc` reads them (plainly, or across the seams of a chunk).
template <class A, bool SOU>
inline double PointSum(const Stencil& q, idx_t i, const double* xh, const double* xt, const double* xb,
                       const A& acc = A{}) {
  const int E = q.ce[i], W = q.cw[i], N = q.cn[i], S = q.cs[i], T = q.ct[i], B = q.cb[i];
  double sum = q.ae[i] * acc.load(xh, E);
  sum = sum + q.aw[i] * acc.load(xh, W);
  sum = sum + q.an[i] * acc.load(xh, N);
  sum = sum + q.as[i] * acc.load(xh, S);
  sum = sum + q.at[i] * acc.load(xt, T);
  sum = sum + q.ab[i] * acc.load(xb, B);
  if constexpr (SOU) {
    sum = sum + q.aee[i] * acc.load(xh, q.ce[E]);
    sum = sum + q.aww[i] * acc.load(xh, q.cw[W]);
    sum = sum + q.ann[i] * acc.load(xh, q.cn[N]);
    sum = sum + q.ass[i] * acc.load(xh, q.cs[S]);
    sum = sum + q.att[i] * acc.load(xt, q.ct[T]);
    sum = sum + q.abb[i] * acc.load(xb, q.cb[B]);
  }
  return sum + q.src[i];
}

// The reader of a chunk first..last: plain, or with its seam neighbours
// from `fixed`.
template <bool Seams>
inline auto ChunkReader(const double* fixed, int first, int last) {
  if constexpr (Seams)
    return SeamAccess(fixed, first, last);
  else
    return PlainAccess{};
}

// In-place passes over P chunks of first..last (the solver's chunk rule)
// with fixed seams: every chunk first keeps its present values of Cf in
// OldSolution, and once all have, pass(a, b) runs on every chunk, reading
// across its seams from there (SeamAccess).  Index 0 is kept with them; the
// caller keeps any other cell outside the range that a chunk reads.
// ChunkRun::InOrder runs the same chunks one after another on the calling
// thread: the serial form, with the same bits; so does a team of one
// (model/threads.h).
template <class Pass>
inline void SeamChunks(int first, int last, int P, ChunkRun run, Pass&& pass) {
  const double* x = Cf.data();
  double* o = OldSolution.data();
  o[0] = x[0];
  auto keep = [x, o, first, last, P](int t) {
    int a, b;
    SolverChunk(first, last, P, t, a, b);
    for (int i = a; i <= b; ++i) o[i] = x[i];
  };
  auto sweep = [&pass, first, last, P](int t) {
    int a, b;
    SolverChunk(first, last, P, t, a, b);
    pass(a, b);
  };
  const int T = TeamThreads(P);
  if (run == ChunkRun::InOrder || T <= 1) {
    for (int t = 1; t <= P; ++t) keep(t);
    for (int t = 1; t <= P; ++t) sweep(t);
    return;
  }
#pragma omp parallel num_threads(T)
  {
#pragma omp for schedule(static)
    for (int t = 1; t <= P; ++t) keep(t);
#pragma omp for schedule(static)
    for (int t = 1; t <= P; ++t) sweep(t);
  }
}

// Jacobi pairs on first..last: each sweep x into o, then o into x, where
// value(i, in) is the new value of cell i from the values in `in`.  With
// `oneRegion` all sweeps run in one parallel region, else every pass opens
// its own.
template <bool oneRegion, class Value>
inline void JacobiPairs(double* x, double* o, int first, int last, int sweeps, Value&& value) {
  const int T = TeamThreads(last - first + 1);
  if (T <= 1) {
    for (int s = 0; s < sweeps; ++s) {
      for (int i = first; i <= last; ++i) o[i] = value(i, x);
      for (int i = first; i <= last; ++i) x[i] = value(i, o);
    }
    return;
  }
  if constexpr (oneRegion) {
#pragma omp parallel num_threads(T)
    {
      for (int s = 0; s < sweeps; ++s) {
#pragma omp for schedule(static)
        for (int i = first; i <= last; ++i) o[i] = value(i, x);
#pragma omp for schedule(static)
        for (int i = first; i <= last; ++i) x[i] = value(i, o);
      }
    }
  } else {
    for (int s = 0; s < sweeps; ++s) {
#pragma omp parallel for schedule(static) num_threads(T)
      for (int i = first; i <= last; ++i) o[i] = value(i, x);
#pragma omp parallel for schedule(static) num_threads(T)
      for (int i = first; i <= last; ++i) x[i] = value(i, o);
    }
  }
}

// Column pairs over the partitions bounds[0..P] (partition p is
// bounds[p] + 1 .. bounds[p + 1]), shared by the team: the partitions
// are copied into o, then each sweep passes forward into o with the new value
// of the cell below and backward into x with the new value of the cell
// above.  value(i, xh, xt, xb, acc) is the new value of cell i.  With `Seams`
// (a boundary inside a column) a partition reads the cells of another
// partition from the buffer the pass does not write.
template <bool Seams, class Value>
inline void PartitionColumnPairs(double* x, double* o, const int* bounds, int P, int sweeps,
                                 Value&& value) {
  OnTeam(P, [&](int t) {
    for (int i = bounds[t - 1] + 1; i <= bounds[t]; ++i) o[i] = x[i];
  });
  for (int s = 0; s < sweeps; ++s) {
    OnTeam(P, [&](int t) {
      const auto acc = ChunkReader<Seams>(x, bounds[t - 1] + 1, bounds[t]);
      for (int i = bounds[t - 1] + 1; i <= bounds[t]; ++i) o[i] = value(i, x, x, o, acc);
    });
    OnTeam(P, [&](int t) {
      const auto acc = ChunkReader<Seams>(o, bounds[t - 1] + 1, bounds[t]);
      for (int i = bounds[t]; i > bounds[t - 1]; --i) x[i] = value(i, o, x, o, acc);
    });
  }
}

// One side of the multi-connection sum: count 0 the ordinary neighbour (with
// its second neighbour, the two products summed first), above 0 that many
// consecutive cells from element 0 of the row, below 0 nothing.
template <class A>
inline double MultiSide(const A& acc, double sum, const double* x, idx_t i, int sou, int count,
                        const Array2<int>& rows, const Array2<double>& extra,
                        const Array2<double>& extra2, const int* cside, const double* a1,
                        const double* a2) {
  if (count == 0) {
    const int k1 = cside[i];
    if (sou) return sum + (a1[i] * acc.load(x, k1) + a2[i] * acc.load(x, cside[k1]));
    return sum + a1[i] * acc.load(x, k1);
  }
  if (count > 0) {
    const int f = rows[i][0];
    for (int k = 0; k < count; ++k) {
      sum = sum + acc.load(x, f + k) * extra[i][k];
      if (sou) sum = sum + extra2[i][k] * acc.load(x, cside[f + k]);
    }
  }
  return sum;
}

// The multi-connection sum of cell i on x: with `vertical` the terms above and
// below before the source, then the sides east, west, south, north.
template <class A>
inline double MultiSum(const Stencil& q, idx_t i, const double* x, int sou, bool vertical, const A& acc = A{}) {
  double sum;
  if (vertical)
    sum = q.at[i] * acc.load(x, q.ct[i]) + q.ab[i] * acc.load(x, q.cb[i]) + q.src[i];
  else
    sum = q.src[i];
  sum = MultiSide<A>(acc, sum, x, i, sou, Cnomulte[i], Cmulte, CaeExtra, CaeExtra2, q.ce, q.ae, q.aee);
  sum = MultiSide<A>(acc, sum, x, i, sou, Cnomultw[i], Cmultw, CawExtra, CawExtra2, q.cw, q.aw, q.aww);
  sum = MultiSide<A>(acc, sum, x, i, sou, Cnomults[i], Cmults, CasExtra, CasExtra2, q.cs, q.as, q.ass);
  sum = MultiSide<A>(acc, sum, x, i, sou, Cnomultn[i], Cmultn, CanExtra, CanExtra2, q.cn, q.an, q.ann);
  return sum;
}

}  // namespace telvo

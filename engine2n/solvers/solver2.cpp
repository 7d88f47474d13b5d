// solver2: the suspended-sediment equation of one grain size.  Horizontal
// coefficients come from the current equation, centre, vertical and source
// coefficients from the per-size rows; always 5 iterations.
#include <algorithm>

#include "model/model.h"
#include "solvers/solver_stencil.h"
#include "solvers/solvers.h"

namespace telvo {

namespace {

// One iteration is a forward and a backward pass, so every path updates each cell ten times per
// call.
constexpr int Solver2Iterations = 5;

struct SizeRows {
  const double *ap, *at, *ab, *src;
};

// With fewer than two sizes there are no per-size rows; the coefficients of
// the current equation stand in for them.
SizeRows RowsOf(int a) {
  // One missing array is enough to switch all four rows to the current equation, and the size
  // index is then not used.
  if (CapSize.empty() || CatSize.empty() || CabSize.empty() || CsourceSize.empty())
    return {Cap.data(), Cat.data(), Cab.data(), Csource.data()};
  return {&CapSize[a][0], &CatSize[a][0], &CabSize[a][0], &CsourceSize[a][0]};
}

// The three buffers let a two-buffer pass mix old and new values, while in-place callers pass the
// same one three times. Keep the order of the additions, since another order rounds differently.
template <class A>
inline double SizeSum(const Stencil& q, const SizeRows& r, idx_t i, const double* xh,
                      const double* xt, const double* xb, const A& acc = A{}) {
  double sum = q.ae[i] * acc.load(xh, q.ce[i]);
  sum = sum + q.aw[i] * acc.load(xh, q.cw[i]);
  sum = sum + q.an[i] * acc.load(xh, q.cn[i]);
  sum = sum + q.as[i] * acc.load(xh, q.cs[i]);
  sum = sum + r.at[i] * acc.load(xt, q.ct[i]);
  sum = sum + r.ab[i] * acc.load(xb, q.cb[i]);
  return sum + r.src[i];
}

void PickUp(const Stencil& q, const SizeRows& r, int a, int first, int last) {
  double* x = Cf.data();
  const double w = FallVelocity[a];
  // The bed term uses x[i] from before this update. Only backward passes store it, so Berosion
  // ends with the value that went into the final x[i].
  auto update = [&](int i, bool store) {
    double sum = SizeSum<PlainAccess>(q, r, i, x, x, x);
    // A cell with index 0 below it is the lowest of its column and gains the smaller of two rates:
    // with e1 = 3 and e2 = 2, 2 is added to the sum.
    if (Ccellb[i] == 0) {
      const int b = Ccolumn[i];
      const double phi = BSedDistrib[1][a][b];
      const double g = BSedDistrib[1][0][b];
      const double area = Barea[b];
      const double e1 = (g * phi * (BedSolidFraction / TimeStep) + x[i] * w) * 1000.0 * area;
      const double e2 = Bconc[a][b] * phi * w * area * 1000.0;
      const double e = std::min(e1, e2);
      if (store) Berosion[a][b] = e;
      sum = sum + e;
    }
    x[i] = sum / r.ap[i];
  };
  for (int it = 0; it < Solver2Iterations; ++it) {
    for (int i = first; i <= last; ++i) update(i, false);
    for (int i = last; i >= first; --i) update(i, true);
  }
}

template <bool Seams>
void PartitionSweeps(const Stencil& q, const SizeRows& r, int P) {
  PartitionColumnPairs<Seams>(
      Cf.data(), OldSolution.data(), Solver2Bounds.data(), P, Solver2Iterations,
      [&q, &r](idx_t i, const double* xh, const double* xt, const double* xb, const auto& acc) {
        return SizeSum(q, r, i, xh, xt, xb, acc) / r.ap[i];
      });
}

void Partitioned(const Stencil& q, const SizeRows& r, int first, int last) {
  int P = NoThreads >= 1 ? NoThreads : 1;
  // P = 1 leaves a single partition with no inner boundary.
  if (ParallelRegionSwitch[8] > 0) P = 1;
  double* x = Cf.data();
  double* o = OldSolution.data();
  // A neighbour index of 0 may be read from either buffer, so both copies are zeroed and such a
  // term adds nothing.
  x[0] = 0.0;
  o[0] = 0.0;
  // Backward passes read horizontal neighbours from OldSolution, which the partitions fill only
  // for their own cells.
  CopyOutsideRange(first, last);
  EnsureBoundsTable(Solver2Bounds, P);
  const bool atTops = PartitionRuleA(first, last, P, Solver2Bounds.data());
  // With all inner boundaries at column tops, the cells above and below lie in the same partition,
  // so no thread reads a value another is writing and plain access is enough.
  if (atTops)
    PartitionSweeps<false>(q, r, P);
  else
    PartitionSweeps<true>(q, r, P);
}

// In-place pairs on the threads' chunks; each pass reads across the seams
// the values it began with.
template <bool SOU>
void ThreadSweeps(const Stencil& q, const SizeRows& r, int first, int last, int P) {
  double* x = Cf.data();
  const double* o = OldSolution.data();
  // The thirteen-point form takes all its coefficients from the current equation and leaves the
  // per-size rows unread.
  auto value = [&](int i, const SeamAccess& acc) {
    if constexpr (SOU)
      return PointSum<SeamAccess, true>(q, i, x, x, x, acc) / q.ap[i];
    else
      return SizeSum(q, r, i, x, x, x, acc) / r.ap[i];
  };
  // SeamChunks keeps only index 0 and the range itself. Cells outside do not change during the
  // sweeps, so one copy lasts for all of them.
  if (first > 1 || last < NoCells) CopyOutsideRange(first, last);
  for (int it = 0; it < Solver2Iterations; ++it) {
    // Cells 1..107 with P = 20 give chunks of 5, and the last one takes 96..107.
    SeamChunks(first, last, P, ChunkRun::Threads, [&](int a, int b) {
      const SeamAccess acc(o, a, b);
      for (int i = a; i <= b; ++i) x[i] = value(i, acc);
    });
    // This second call copies Cf again, so the backward pass sees the forward results of the
    // neighbouring chunks.
    SeamChunks(first, last, P, ChunkRun::Threads, [&](int a, int b) {
      const SeamAccess acc(o, a, b);
      for (int i = b; i >= a; --i) x[i] = value(i, acc);
    });
  }
}

template <bool SOU>
void SerialSweeps(const Stencil& q, const SizeRows& r, int first, int last) {
  using A = PlainAccess;
  double* x = Cf.data();
  // Updating in place means a forward pass already uses the new values of lower-numbered cells,
  // and a backward pass those of higher-numbered ones.
  auto update = [&](int i) {
    if constexpr (SOU)
      x[i] = PointSum<A, true>(q, i, x, x, x) / q.ap[i];
    else
      x[i] = SizeSum<A>(q, r, i, x, x, x) / r.ap[i];
  };
  for (int it = 0; it < Solver2Iterations; ++it) {
    for (int i = first; i <= last; ++i) update(i);
    for (int i = last; i >= first; --i) update(i);
  }
}

}  // namespace

// The order decides overlaps: variant 31 with 24 threads gives Partitioned without second-order
// terms, but ThreadSweeps with them.
Solver2Path ChooseSolver2Path() {
  const int s = CurrentSOU();
  if (F253Option == 1) return Solver2Path::PickUp;
  if ((SolverVariant == 31 || SolverVariant == 33) && s == 0) return Solver2Path::Partitioned;
  if (NoThreads >= 20 && NoThreads <= 30) return Solver2Path::ThreadSweeps;
  if (s == 0) return Solver2Path::SerialSize;
  return Solver2Path::Serial13;
}

void solver2(int size) {
  const Stencil q = CurrentStencil();
  const SizeRows r = RowsOf(size);
  const int first = CellFirst, last = CellLast;
  switch (ChooseSolver2Path()) {
    case Solver2Path::PickUp:
      PickUp(q, r, size, first, last);
      return;
    case Solver2Path::Partitioned:
      Partitioned(q, r, first, last);
      return;
    case Solver2Path::ThreadSweeps:
      // The path does not tell which form applies, so the flag is read again here. Partitioned and
      // SerialSize are chosen only when it is 0.
      if (CurrentSOU())
        ThreadSweeps<true>(q, r, first, last, NoThreads);
      else
        ThreadSweeps<false>(q, r, first, last, NoThreads);
      return;
    case Solver2Path::SerialSize:
      SerialSweeps<false>(q, r, first, last);
      return;
    case Solver2Path::Serial13:
      SerialSweeps<true>(q, r, first, last);
      return;
  }
}

}  // namespace telvo

// GaussN: the OpenMP-parallel point solver of the current equation, by
// "F 164": Jacobi pairs (27, 29), in-place pairs (28), column pairs over
// cells (30) or over column-aligned partitions (31 to 33), and a serial
// fallback on the calling thread for every other value.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "model/model.h"
#include "solvers/solver_stencil.h"
#include "solvers/solvers.h"

namespace telvo {

namespace {

// Moves a nominal boundary to the top cell of its column in at most nk steps.
int ToColumnTop(int c) {
  for (int step = 0; step < NoGridLinesK; ++step) {
    if (Ccellt[c] > 0)
      ++c;
    else
      break;
  }
  return c;
}

bool InnerBoundsAtTops(int first, int last, int P, const int* bounds) {
  for (int p = 1; p < P; ++p) {
    const int c = bounds[p];
    if (c >= first && c <= last && Ccellt[c] > 0) return false;
  }
  return true;
}

// Jacobi pairs of the point sum; `oneRegion` as in JacobiPairs.
template <bool oneRegion, bool SOU>
void Jacobi(const Stencil& q, double* x, double* o, int first, int last, int sweeps) {
  JacobiPairs<oneRegion>(x, o, first, last, sweeps, [&q](idx_t i, const double* in) {
    return PointSum<PlainAccess, SOU>(q, i, in, in, in) / q.ap[i];
  });
}

// In-place pairs: each pass runs on P chunks of the range side by side and
// reads across the chunks' seams the values the pass began with.
void InPlaceChunks(const Stencil& q, double* x, int first, int last, int sweeps, int P) {
  if (P <= 1) {
    for (int s = 0; s < sweeps; ++s) {
      for (int i = first; i <= last; ++i) x[i] = PointSum<PlainAccess, false>(q, i, x, x, x) / q.ap[i];
      for (int i = last; i >= first; --i) x[i] = PointSum<PlainAccess, false>(q, i, x, x, x) / q.ap[i];
    }
    return;
  }
  const double* o = OldSolution.data();
  if (first > 1 || last < NoCells) CopyOutsideRange(first, last);
  for (int s = 0; s < sweeps; ++s) {
    SeamChunks(first, last, P, ChunkRun::Threads, [&](int a, int b) {
      const SeamAccess acc(o, a, b);
      for (int i = a; i <= b; ++i) x[i] = PointSum<SeamAccess, false>(q, i, x, x, x, acc) / q.ap[i];
    });
    SeamChunks(first, last, P, ChunkRun::Threads, [&](int a, int b) {
      const SeamAccess acc(o, a, b);
      for (int i = b; i >= a; --i) x[i] = PointSum<SeamAccess, false>(q, i, x, x, x, acc) / q.ap[i];
    });
  }
}

// Column pair over cells on P chunks: forward into OldSolution with the new
// value of the cell below, backward into Cf with the new value of the cell
// above; a cell below or above in another chunk is read from the buffer the
// pass does not write.
template <bool SOU>
void ColumnPairsOverCells(const Stencil& q, double* x, double* o, int first, int last, int sweeps, int P) {
  auto bounds = [first, last, P](int t, int& a, int& b) { SolverChunk(first, last, P, t, a, b); };
  OnTeamRange(first, last, [x, o](int i) { o[i] = x[i]; });
  for (int s = 0; s < sweeps; ++s) {
    OnTeam(P, [&](int t) {
      int a, b;
      bounds(t, a, b);
      const SeamAccess acc(x, a, b);
      for (int i = a; i <= b; ++i) o[i] = PointSum<SeamAccess, SOU>(q, i, x, x, o, acc) / q.ap[i];
    });
    OnTeam(P, [&](int t) {
      int a, b;
      bounds(t, a, b);
      const SeamAccess acc(o, a, b);
      for (int i = b; i >= a; --i) x[i] = PointSum<SeamAccess, SOU>(q, i, o, x, o, acc) / q.ap[i];
    });
  }
}

template <bool Seams, bool SOU>
void ColumnPairsOverPartitions(const Stencil& q, double* x, double* o, int P, int sweeps) {
  PartitionColumnPairs<Seams>(
      x, o, PartitionBounds.data(), P, sweeps,
      [&q](idx_t i, const double* xh, const double* xt, const double* xb, const auto& acc) {
        return PointSum<std::decay_t<decltype(acc)>, SOU>(q, i, xh, xt, xb, acc) / q.ap[i];
      });
}

template <bool SOU>
void Partitioned(const Stencil& q, double* x, double* o, int sweeps, int P, bool atTops) {
  // Only a boundary left inside a column makes two partitions meet there.
  if (atTops)
    ColumnPairsOverPartitions<false, SOU>(q, x, o, P, sweeps);
  else
    ColumnPairsOverPartitions<true, SOU>(q, x, o, P, sweeps);
}

void SerialFallback(const Stencil& q, double* x, double* o, int first, int last, int sweeps, int sou) {
  double* inv = CinvApGauss.data();
  for (int i = first; i <= last; ++i) inv[i] = 1.0 / q.ap[i];
  auto copyBack = [&] {
    for (int i = first; i <= last; ++i) x[i] = o[i];
  };
  using A = PlainAccess;
  if (VerticalGridVariant >= 1) {
    for (int i = first; i <= last; ++i) o[i] = MultiSum<A>(q, i, x, sou, true) * inv[i];
    copyBack();
    for (int i = last; i >= first; --i) o[i] = MultiSum<A>(q, i, x, sou, true) * inv[i];
    copyBack();
  } else if (sou) {
    for (int s = 0; s < sweeps; ++s) {
      for (int i = first; i <= last; ++i) o[i] = PointSum<A, true>(q, i, x, x, x) * inv[i];
      copyBack();
      for (int i = last; i >= first; --i) o[i] = PointSum<A, true>(q, i, x, x, x) * inv[i];
      copyBack();
    }
  } else {
    for (int s = 0; s < sweeps; ++s) {
      for (int i = first; i <= last; ++i) x[i] = PointSum<A, false>(q, i, x, x, x) * inv[i];
      for (int i = last; i >= first; --i) x[i] = PointSum<A, false>(q, i, x, x, x) * inv[i];
    }
  }
}

}  // namespace

void EnsureBoundsTable(Array1<int>& table, int P) {
  const int need = std::max({17, NoThreads + 1, P + 1});
  if (table.size() < need) table.allocate(need);
}

void CopyOutsideRange(int first, int last) {
  double* x = Cf.data();
  double* o = OldSolution.data();
  const int lowEnd = std::min(first - 1, NoCells);
  if (lowEnd >= 1) std::memcpy(o + 1, x + 1, sizeof(double) * (std::size_t)lowEnd);
  if (last + 1 <= NoCells)
    std::memcpy(o + last + 1, x + last + 1, sizeof(double) * (std::size_t)(NoCells - last));
}

bool PartitionRuleA(int first, int last, int P, int* bounds) {
  const int n = last - first + 1;
  bounds[0] = first - 1;
  const int qd = (int)((double)n / (double)P);
  for (int p = 1; p <= P; ++p) bounds[p] = ToColumnTop(first + p * qd - 1);
  bounds[P] = last;
  return InnerBoundsAtTops(first, last, P, bounds);
}

bool PartitionRuleB(int first, int last, int* bounds) {
  const int n = last - first + 1;
  const double h = n * 0.0625;
  bounds[0] = first - 1;
  for (int p = 1; p <= 16; ++p) bounds[p] = ToColumnTop(first + (int)(p * h) - 1);
  bounds[16] = last;
  return InnerBoundsAtTops(first, last, 16, bounds);
}

void GaussN(int first, int last, int sweeps) {
  // The chunks of the cell-wise variants are the threads "F 206" asks for;
  // the ninth "G 50" value puts the partitions of 31 and 33 on one thread.
  const int threads = NoThreads >= 1 ? NoThreads : 1;
  const int P = ParallelRegionSwitch[8] == 1 ? 1 : threads;
  const int sou = CurrentSOU();
  const int v = SolverVariant;
  const Stencil q = CurrentStencil();
  double* x = Cf.data();
  double* o = OldSolution.data();

  const bool twoBuffers = v == 27 || v == 29 || (v >= 30 && v <= 33);
  if (twoBuffers && (first > 1 || last < NoCells)) CopyOutsideRange(first, last);

  if (v == 27) {
    if (sou)
      Jacobi<true, true>(q, x, o, first, last, sweeps);
    else
      Jacobi<true, false>(q, x, o, first, last, sweeps);
  } else if (v == 28 && !sou) {
    InPlaceChunks(q, x, first, last, sweeps, threads);
  } else if (v == 29) {
    if (sou) {
      Jacobi<false, true>(q, x, o, first, last, sweeps);
    } else {
      o[0] = 0.0;
      Jacobi<false, false>(q, x, o, first, last, sweeps);
    }
  } else if (v == 30) {
    x[0] = 0.0;
    o[0] = 0.0;
    if (sou)
      ColumnPairsOverCells<true>(q, x, o, first, last, sweeps, threads);
    else
      ColumnPairsOverCells<false>(q, x, o, first, last, sweeps, threads);
  } else if (v >= 31 && v <= 33) {
    x[0] = 0.0;
    o[0] = 0.0;
    int parts = (v == 32) ? 16 : P;
    EnsureBoundsTable(PartitionBounds, parts);
    const bool atTops = (v == 32) ? PartitionRuleB(first, last, PartitionBounds.data())
                                  : PartitionRuleA(first, last, parts, PartitionBounds.data());
    if (sou)
      Partitioned<true>(q, x, o, sweeps, parts, atTops);
    else
      Partitioned<false>(q, x, o, sweeps, parts, atTops);
  } else {
    SerialFallback(q, x, o, first, last, sweeps, sou);
  }
}

}  // namespace telvo

// Symmetric sweeps per second of the point solvers on a 1,000,000-cell
// channel: one block of 1000 x 100 columns of 10 cells, a uniform 7-point
// system with the outlet columns pinned.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_solvers && build-bench/bench/bench_solvers
#include <benchmark/benchmark.h>
#include <omp.h>

#include "bench/bench_main.h"
#include "bench/channel_case.h"
#include "model/model.h"
#include "solvers/solvers.h"

using namespace telvo;

namespace {

using bench::NI;
using bench::NJ;
using bench::NK;
// Counted in symmetric sweeps, each one forward and one backward pass. Prepare divides it by 3 in
// integers, so it has to stay a multiple of 3 for the reported rate to hold.
constexpr int SweepsPerCall = 3;

// Keeps the last system built and returns at once when the same stencil is asked for again, since
// the benchmark library may call a function several times to settle its iteration count. Changing
// between 7 and 13 points rebuilds everything.
void BuildChannel(bool sou) {
  static int built = -1;
  if (built == (int)sou) return;
  built = (int)sou;
  bench::MakeChannelCells();
  const int C = MaxCeller;
  for (auto* a : {&Cf, &Cap, &Cae, &Caw, &Can, &Cas, &Cat, &Cab, &Csource, &OldSolution, &CinvApGauss})
    a->allocate(C);
  // The second-neighbour arrays are held only for the 13-point system; a 7-point build releases
  // what an earlier 13-point build left.
  for (auto* a : {&Caee, &Caww, &Cann, &Cass, &Catt, &Cabb}) {
    a->release();
    if (sou) a->allocate(C);
  }
  for (int c = 1; c <= NoCells; ++c) {
    double sum = 0.0;
    const int nb[6] = {Ccelle[c], Ccellw[c], Ccelln[c], Ccells[c], Ccellt[c], Ccellb[c]};
    double* a[6] = {&Cae[c], &Caw[c], &Can[c], &Cas[c], &Cat[c], &Cab[c]};
    for (int s = 0; s < 6; ++s) {
      *a[s] = nb[s] ? 1.0 : 0.0;
      sum += *a[s];
    }
    if (sou) {
      // A missing neighbour has index 0, so this reads slot 0 of the connection arrays. That slot
      // must itself hold 0 for the second coefficient to vanish as well.
      const int nb2[6] = {Ccelle[nb[0]], Ccellw[nb[1]], Ccelln[nb[2]], Ccells[nb[3]], Ccellt[nb[4]], Ccellb[nb[5]]};
      double* a2[6] = {&Caee[c], &Caww[c], &Cann[c], &Cass[c], &Catt[c], &Cabb[c]};
      for (int s = 0; s < 6; ++s) {
        *a2[s] = nb2[s] ? 0.1 : 0.0;
        sum += *a2[s];
      }
    }
    // The diagonal equals the sum of the neighbour coefficients: 6 for an interior cell with 7
    // points, 6.6 with all six second neighbours, 3 in a corner with 7 points.
    Cap[c] = sum;
    Csource[c] = 1e-3;
  }
  // Has to follow the loop, which writes the coefficients and source of every cell.
  bench::PinChannelOutlet();
  CellFirst = 1;
  CellLast = NoCells;
}

void Prepare(benchmark::State& state, bool sou) {
  BuildChannel(sou);
  const int threads = (int)state.range(0);
  // Keeps the runtime from giving a region fewer threads than the benchmark's argument.
  omp_set_dynamic(0);
  omp_set_num_threads(threads);
  NoThreads = threads;
  Equation = 1;
  // Must agree with BuildChannel, which leaves the second-neighbour arrays released when sou is
  // false.
  SOUFlag[1] = sou ? 1 : 0;
  SolverIterations[1] = SweepsPerCall / 3;
  ParallelRegionSwitch[8] = 0;
  VerticalGridVariant = 0;
  CellActivityMode = 0;
  FastCoupledCall = 0;
}

void Report(benchmark::State& state) {
  // 100 iterations in 2 s give 150 sweeps/s.
  state.counters["sweeps/s"] =
      benchmark::Counter((double)state.iterations() * SweepsPerCall, benchmark::Counter::kIsRate);
}

void BM_SerialKernel(benchmark::State& state) {
  Prepare(state, false);
  for (auto _ : state) GaussSeidelKernel(1, NoCells, SweepsPerCall);
  Report(state);
}

void BM_SerialKernel13(benchmark::State& state) {
  Prepare(state, true);
  for (auto _ : state) GaussSeidelKernel(1, NoCells, SweepsPerCall);
  Report(state);
}

// solver with "F 206" = threads: rule 8, thread chunks.
void BM_Rule8Chunks(benchmark::State& state) {
  Prepare(state, false);
  // Set explicitly because BM_GaussN leaves its own variant in this global.
  SolverVariant = 0;
  for (auto _ : state) solver();
  Report(state);
}

void BM_Rule8Chunks13(benchmark::State& state) {
  Prepare(state, true);
  SolverVariant = 0;
  for (auto _ : state) solver();
  Report(state);
}

void BM_GaussN(benchmark::State& state) {
  Prepare(state, false);
  SolverVariant = (int)state.range(1);
  for (auto _ : state) solver();
  Report(state);
}

void BM_GaussN13(benchmark::State& state) {
  Prepare(state, true);
  SolverVariant = (int)state.range(1);
  for (auto _ : state) solver();
  Report(state);
}

// The reference: a plain C loop of the same update over the same arrays.
void BM_PlainLoop(benchmark::State& state) {
  Prepare(state, false);
  // Pointers are taken after Prepare, which may reallocate the arrays.
  double* x = Cf.data();
  const double *ap = Cap.data(), *ae = Cae.data(), *aw = Caw.data(), *an = Can.data(), *as = Cas.data(),
               *at = Cat.data(), *ab = Cab.data(), *src = Csource.data();
  const int *ce = Ccelle.data(), *cw = Ccellw.data(), *cn = Ccelln.data(), *cs = Ccells.data(),
            *ct = Ccellt.data(), *cb = Ccellb.data();
  const int n = NoCells;
  for (auto _ : state)
    for (int s = 0; s < SweepsPerCall; ++s) {
      // Updates in place, so each cell uses values already renewed in this pass; that dependence
      // keeps the loop serial.
      for (int i = 1; i <= n; ++i)
        x[i] = (ae[i] * x[ce[i]] + aw[i] * x[cw[i]] + an[i] * x[cn[i]] + as[i] * x[cs[i]] + at[i] * x[ct[i]] +
                ab[i] * x[cb[i]] + src[i]) / ap[i];
      for (int i = n; i >= 1; --i)
        x[i] = (ae[i] * x[ce[i]] + aw[i] * x[cw[i]] + an[i] * x[cn[i]] + as[i] * x[cs[i]] + at[i] * x[ct[i]] +
                ab[i] * x[cb[i]] + src[i]) / ap[i];
    }
  Report(state);
}

}  // namespace

BENCHMARK(BM_PlainLoop)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SerialKernel)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SerialKernel13)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Rule8Chunks)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Rule8Chunks13)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
// Each pair is the thread count, then the SolverVariant. Real time is used because the main
// thread's CPU time would miss the work of the other threads.
BENCHMARK(BM_GaussN)
    ->Args({1, 31})->Args({8, 31})->Args({1, 32})->Args({8, 32})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GaussN13)->Args({1, 31})->Args({8, 31})->Unit(benchmark::kMillisecond)->UseRealTime();

TELVO_BENCHMARK_MAIN()

// Cells per second of the turbulence closure on the 1,000,000-cell channel
// built by Unstructure and metric (one block of 1000 x 100 columns of 10
// cells): EddyViscosity (models 0 and 8) and TurbulenceProduction (k
// equation), each through its chunk kernel on as many chunks as threads, as
// the parallel regions of the flow driver call them, and WindStressSource
// (U equation) on one thread, as the driver calls it.  The momentum
// equations' diffusivities as the output files take them: the whole field of
// a writer (WrittenEddyViscosity, on the calling thread) and the 25 cells of
// a `timeo` row with 25 d items (MomentumDiffusivitiesAt), which before took
// the whole field for each row.  The counter "allocs" is the number of
// allocations per iteration (the counting hook of alloc_count.h).
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_turbulence && build-bench/bench/bench_turbulence
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>

#include "bench/alloc_count.h"
#include "bench/bench_main.h"
#include "bench/channel_grid.h"
#include "discret/eddy_viscosity.h"
#include "discret/momentum_diffusivities.h"
#include "discret/turbulence_production.h"
#include "discret/wind.h"
#include "model/model.h"
#include "solvers/solvers.h"

using namespace telvo;

namespace {

// A logarithmic profile in every column (u* = 0.05 m/s, ks = 0.05 m).
void Prepare(benchmark::State& state) {
  bench::BuildChannelGrid();
  static bool filled = false;
  if (!filled) {
    filled = true;
    for (int c = 1; c <= NoCells; ++c) {
      const double z = Czcenter[c], ustar = 0.05;
      Cvelx[c] = ustar / 0.4 * std::log(30.0 * z / 0.05);
      Cvely[c] = 0.01 * std::sin(0.001 * c);
      Cvelz[c] = 0.0;
      Ckinen[c] = ustar * ustar / 0.3;
      Cepsilon[c] = ustar * ustar * ustar / (0.4 * z);
    }
  }
  omp_set_dynamic(0);
  omp_set_num_threads((int)state.range(0));
  TurbulenceModel = 0;
  Equation = 5;
}

void Report(benchmark::State& state) {
  state.counters["cells/s"] = benchmark::Counter((double)state.iterations() * NoCells, benchmark::Counter::kIsRate);
}

// Runs `chunk`(a, b) on the P chunks of CellFirst..CellLast, one per thread.
// One thread calls it straight: the runtime allocates a team for every
// one-thread region, which would hide what the routines themselves do.
template <typename Fn>
void OverChunks(int P, Fn chunk) {
  const int first = CellFirst, last = CellLast;
  if (P == 1) {
    chunk(first, last);
    return;
  }
#pragma omp parallel for schedule(static)
  for (int t = 1; t <= P; ++t) {
    int a, b;
    SolverChunk(first, last, P, t, a, b);
    chunk(a, b);
  }
}

void EddyViscosityChunks(int P) {
  const int first = CellFirst, last = CellLast;
  OverChunks(P, [=](int a, int b) { EddyViscosityChunk(a, b, first, last); });
  EddyViscosityFinish(first, last);
}

void BM_EddyViscosity(benchmark::State& state) {
  Prepare(state);
  TurbulenceModel = (int)state.range(1);
  const int P = (int)state.range(0);
  EddyViscosityChunks(P);  // the pages of the arrays touched once
  const long long before = bench::AllocationCount();
  for (auto _ : state) EddyViscosityChunks(P);
  bench::ReportAllocations(state, before);
  Report(state);
}

void BM_TurbulenceProductionK(benchmark::State& state) {
  Prepare(state);
  const int P = (int)state.range(0);
  EddyViscosityChunks(P);
  auto chunks = [P] { OverChunks(P, [](int a, int b) { TurbulenceProduction(a, b); }); };
  chunks();
  const long long before = bench::AllocationCount();
  for (auto _ : state) chunks();
  bench::ReportAllocations(state, before);
  Report(state);
}

// "F 52 10 1 0": the surface cells of the U equation.
void BM_WindStressSource(benchmark::State& state) {
  Prepare(state);
  WindSpeed = 10.0;
  WindDirection = 1.0;
  WindStressSource(1);
  const long long before = bench::AllocationCount();
  for (auto _ : state) WindStressSource(1);
  bench::ReportAllocations(state, before);
  Report(state);
  WindSpeed = 0.0;
}

// The eddy viscosity arrays as the epsilon equation leaves them.
void EpsilonEquationArrays(benchmark::State& state) {
  Prepare(state);
  TurbulenceModel = (int)state.range(1);
  Equation = 6;
  EddyViscosityChunks(1);
  Equation = 1;
}

void BM_WrittenEddyViscosity(benchmark::State& state) {
  EpsilonEquationArrays(state);
  double sum = 0.0;
  WrittenEddyViscosity();
  const long long before = bench::AllocationCount();
  for (auto _ : state) sum += WrittenEddyViscosity()[NoCells / 2];
  benchmark::DoNotOptimize(sum);
  bench::ReportAllocations(state, before);
  Report(state);
}

// 25 monitored cells spread over the channel, bottom to top cells.
void BM_TimeoRowEddyViscosity(benchmark::State& state) {
  EpsilonEquationArrays(state);
  int cells[25];
  for (int p = 0; p < 25; ++p) cells[p] = 1 + (int)((long long)p * (NoCells - 1) / 24);
  double sum = 0.0;
  const long long before = bench::AllocationCount();
  for (auto _ : state)
    for (int c : cells) sum += MomentumDiffusivitiesAt(c).horizontal;
  benchmark::DoNotOptimize(sum);
  bench::ReportAllocations(state, before);
  state.counters["rows/s"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_EddyViscosity)
    ->Args({1, 0})->Args({8, 0})->Args({1, 8})->Args({8, 8})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TurbulenceProductionK)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindStressSource)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WrittenEddyViscosity)->Args({1, 0})->Args({1, 8})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TimeoRowEddyViscosity)->Args({1, 0})->Args({1, 8})->Unit(benchmark::kMicrosecond)->UseRealTime();

TELVO_BENCHMARK_MAIN()

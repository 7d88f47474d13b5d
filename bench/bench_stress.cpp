// Seconds per outer iteration of the elastic stress computation on the
// 1,000,000-cell channel built by Unstructure and metric (one block of 1000 x
// 100 columns of 10 cells, "F 248" 1, "F 259" 3), with "F 206" 1 and 8: the
// whole iteration (`SolveStress` with "K 1" 1, which also clears the
// displacements), and two of its steps alone, the derivatives of the
// displacements and the assembly of the vertical equation.  The counter
// "allocs" is the number of allocations per call (the counting hook of
// alloc_count.h); it stays 0.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_stress && build-bench/bench/bench_stress
#include <benchmark/benchmark.h>
#include <omp.h>

#include "bench/alloc_count.h"
#include "bench/bench_main.h"
#include "bench/channel_grid.h"
#include "grid/interpolate_variables.h"
#include "model/model.h"
#include "sediment/displacement_equation.h"
#include "sediment/solve_stress.h"
#include "sediment/stress_coefficients.h"
#include "sediment/stress_fields.h"

using namespace telvo;

namespace {

// The bed columns, and one iteration that leaves displacements, fluxes and
// coefficients everywhere and touches every page once.
void Prepare(benchmark::State& state) {
  bench::BuildChannelGrid("F 248 1\nF 259 3\n");
  static bool settled = false;
  // As "F 206" n makes a run: n chunks, and n threads for the solver's own.
  const int P = (int)state.range(0);
  NoThreads = P == 1 ? 0 : P;
  omp_set_dynamic(0);
  omp_set_num_threads(P);
  if (!settled) {
    settled = true;
    InterpolateVariables();
    iterGlobalMax = 1;
    SolveStress();
  }
}

void Report(benchmark::State& state, long long before) {
  bench::ReportAllocations(state, before);
  state.counters["cells/s"] = benchmark::Counter((double)state.iterations() * NoCells, benchmark::Counter::kIsRate);
}

void BM_StressIteration(benchmark::State& state) {
  Prepare(state);
  iterGlobalMax = 1;
  SolveStress();
  const long long before = bench::AllocationCount();
  for (auto _ : state) SolveStress();
  Report(state, before);
}

void BM_DisplacementDerivatives(benchmark::State& state) {
  Prepare(state);
  DisplacementDerivatives();
  const long long before = bench::AllocationCount();
  for (auto _ : state) DisplacementDerivatives();
  Report(state, before);
}

void BM_VerticalEquationAssembly(benchmark::State& state) {
  Prepare(state);
  Equation = 3;
  const long long before = bench::AllocationCount();
  for (auto _ : state) {
    StressCoefficients(3, SurfStart, SurfEnd);
    DisplacementEquation(3);
  }
  Report(state, before);
}

}  // namespace

BENCHMARK(BM_StressIteration)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DisplacementDerivatives)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VerticalEquationAssembly)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

TELVO_BENCHMARK_MAIN()

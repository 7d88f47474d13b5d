// The pressure force of the U equation on the 1,000,000-cell channel (one
// block of 1000 x 100 columns of 10 cells, built by the engine): "F 114" 0
// (plain differences) and 6 (neighbour columns taken at the cell's
// elevation), over the whole range on one thread and in 8 contiguous chunks
// as the driver's parallel regions call it.  W is measured beside U for
// formulation 0, whose W force takes only the vertical difference.  A plain
// streaming loop over the same cells gives the memory bandwidth that one
// thread and eight reach at the time of the run.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_pressure_gradient
//   build-bench/bench/bench_pressure_gradient
#include <benchmark/benchmark.h>
#include <omp.h>

#include "bench/bench_main.h"
#include "bench/channel_grid.h"
#include "discret/pressure_gradient.h"
#include "model/model.h"
#include "solvers/solvers.h"

using namespace telvo;

namespace {

void SetUp() {
  bench::BuildChannelGrid();
  // Hydrostatic with a fall of 1e-4 along the channel.
  for (int c = 1; c <= NoCells; ++c) Pres[c] = 9810 * (1.0 - Czcenter[c]) - 0.981 * Cxcenter[c];
}

// Args: formulation, threads (1: one call over the range; else that many chunks), equation.
void BM_PressureGradientSource(benchmark::State& state) {
  SetUp();
  const int form = (int)state.range(0), threads = (int)state.range(1);
  FarNeighbourMode = form;
  Equation = (int)state.range(2);
  omp_set_dynamic(0);
  omp_set_num_threads(threads);
  for (auto _ : state) {
    if (threads == 1) {
      PressureGradientSource(1, NoCells);
    } else {
#pragma omp parallel for schedule(static)
      for (int t = 1; t <= threads; ++t) {
        int a, b;
        SolverChunk(1, NoCells, threads, t, a, b);
        PressureGradientSource(a, b);
      }
    }
    benchmark::ClobberMemory();
  }
  state.counters["cells/s"] = benchmark::Counter((double)NoCells, benchmark::Counter::kIsIterationInvariantRate);
}

// Reference: eight cell arrays read and Csource updated, 80 bytes per cell
// in nine streams: what the machine moves per second at the time of the run.
void BM_StreamReference(benchmark::State& state) {
  SetUp();
  const int threads = (int)state.range(0);
  omp_set_dynamic(0);
  omp_set_num_threads(threads);
  const Array1<double>* in[] = {&Pres, &Czcenter, &Cxcenter, &Cycenter, &Ckdist, &Cidist, &Cjdist, &Volume};
  constexpr int N = sizeof in / sizeof in[0];
  const double* p[N];
  for (int k = 0; k < N; ++k) p[k] = in[k]->data();
  double* s = Csource.data();
  const int n = NoCells;
  for (auto _ : state) {
#pragma omp parallel for schedule(static)
    for (int c = 1; c <= n; ++c) {
      double sum = 0.0;
      for (int k = 0; k < N; ++k) sum += p[k][c];
      s[c] -= 1e-9 * sum;
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed((int64_t)state.iterations() * n * (8 * N + 16));
}

}  // namespace

BENCHMARK(BM_StreamReference)->ArgName("threads")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PressureGradientSource)
    ->ArgNames({"F114", "threads", "eq"})
    ->Args({0, 1, 1})
    ->Args({0, 8, 1})
    ->Args({6, 1, 1})
    ->Args({6, 8, 1})
    ->Args({0, 1, 3})
    ->Args({0, 8, 3})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

TELVO_BENCHMARK_MAIN()

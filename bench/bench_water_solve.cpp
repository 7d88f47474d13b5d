// One steady outer iteration of the main water-flow driver on the
// 1,000,000-cell channel (one block of 1000 x 100 columns of 10 cells, built
// by the engine, channel_grid.h) with the bundled example's settings: groups
// of 100,000 l/s through the two ends, relaxation 0.5 and 0.2, block
// correction before every pressure-correction solve.  Each run is one
// WaterSolve call of 11 iterations from rest; the counter "sec_per_iter" is
// the mean of iterations 2 to 11, and the counters "momentum", "pressure",
// "k", "epsilon" split the last one by the driver's clock ("F 1" P; the 25
// slot differences go to standard output).  "new_calls" counts operator new
// in iterations 2 to 11 and must stay 0.  The argument is "F 206": 0 runs
// every step in its serial form, 1 and more fork every parallel region.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_water_solve && build-bench/bench/bench_water_solve
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cstdio>

#include "bench/bench_main.h"
#include "bench/channel_flow_case.h"
#include "bench/flow_iteration_clock.h"
#include "flow/water_solve.h"
#include "model/model.h"

using namespace telvo;

namespace {

using bench::AtIterationEnd;
using bench::NewAfterFirst;
using bench::NewAfterLast;
using bench::Slots;
constexpr int Iterations = bench::FlowIterations;

void BM_WaterSolveIteration(benchmark::State& state) {
  bench::PrepareChannelFlow(Iterations);
  const int threads = (int)state.range(0);
  omp_set_dynamic(0);
  omp_set_num_threads(threads > 0 ? threads : 1);
  NoThreads = threads;
  WaterSolveOuterHook = AtIterationEnd;
  for (auto _ : state) {
    // Every run starts from rest.
    ArraysReady = 0;
    FluxRefresh = 0;
    WaterSolve();
  }
  WaterSolveOuterHook = nullptr;
  if (ErrorFlag == 1) state.SkipWithError("the flow run failed, see boogie");
  const double perIter = bench::SecondsPerIteration();
  state.counters["sec_per_iter"] = perIter;
  state.counters["momentum"] = Slots[9] - Slots[1];
  state.counters["pressure"] = Slots[17] - Slots[9];
  state.counters["k"] = Slots[24] - Slots[17];
  state.counters["epsilon"] = Slots[25] - Slots[24];
  state.counters["new_calls"] = (double)(NewAfterLast - NewAfterFirst);
  std::printf("F 206 %d, iteration %d, slot: seconds since the slot before\n", threads, Iterations);
  // Slot 6 is taken by the parallel momentum assembly only: the serial form
  // counts slot 7 from slot 5.
  for (int m = 1; m <= 25; ++m) {
    if (m == 6 && threads == 0) continue;
    std::printf("  %2d: %.4f\n", m, Slots[m] - Slots[m == 7 && threads == 0 ? 5 : m - 1]);
  }
}

BENCHMARK(BM_WaterSolveIteration)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

TELVO_BENCHMARK_MAIN()

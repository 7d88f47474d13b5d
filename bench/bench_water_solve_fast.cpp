// One steady outer iteration of the fast coupled driver ("F 170" 1) on the
// 1,000,000-cell channel of the main driver's benchmark (bench_water_solve:
// the same grid, groups of 100,000 l/s, relaxation 0.5 and 0.2, block
// correction before every pressure-correction solve).  Each run is one
// WaterSolveFast call of 11 iterations from rest; the counter
// "sec_per_iter" is the mean of iterations 2 to 11, "coupled" and
// "pressure" split the last one by the driver's clock (the coupled system
// with its one solve of 3 "K 4" sweeps, the pressure correction with its
// 15).  "new_calls" counts operator new in iterations 2 to 11 and must
// stay 0.  The argument is "F 206".
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_water_solve_fast && build-bench/bench/bench_water_solve_fast
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cstdio>

#include "bench/bench_main.h"
#include "bench/channel_flow_case.h"
#include "bench/flow_iteration_clock.h"
#include "flow/water_solve_fast.h"
#include "model/model.h"

using namespace telvo;

namespace {

using bench::AtIterationEnd;
using bench::NewAfterFirst;
using bench::NewAfterLast;
using bench::Slots;
constexpr int Iterations = bench::FlowIterations;

void BM_WaterSolveFastIteration(benchmark::State& state) {
  bench::PrepareChannelFlow(Iterations, "F 170 1\n");
  const int threads = (int)state.range(0);
  omp_set_dynamic(0);
  omp_set_num_threads(threads);
  NoThreads = threads;
  WaterSolveFastOuterHook = AtIterationEnd;
  for (auto _ : state) {
    // Every run starts from rest.
    ArraysReady = 0;
    WaterSolveFast();
  }
  WaterSolveFastOuterHook = nullptr;
  if (ErrorFlag == 1) state.SkipWithError("the flow run failed, see boogie");
  state.counters["sec_per_iter"] = bench::SecondsPerIteration();
  state.counters["coupled"] = Slots[9] - Slots[1];
  state.counters["pressure"] = Slots[17] - Slots[9];
  state.counters["new_calls"] = (double)(NewAfterLast - NewAfterFirst);
}

BENCHMARK(BM_WaterSolveFastIteration)->Arg(1)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

TELVO_BENCHMARK_MAIN()

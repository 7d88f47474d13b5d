// The water-quality computation on the 1,000,000-cell channel (one block of
// 1000 x 100 columns of 10 cells, built by the engine, channel_grid.h): a
// flow of 0.5 m/s along the channel with 100,000 l/s in and out through the
// ends, one constituent that the inflow brings in at 1.0, a transient run
// of 60 s steps with one inner iteration.  BM_WaterQualitySetUp times the
// set-up of a call (geometry, flow start, eddy viscosity, the shared
// coefficients, the zero start); BM_WaterQualityPass one pass (the previous
// step kept, the sources, two solves of 3 sweeps, the renewed centre
// coefficient).  The argument is "F 206": 1 runs the loops on the calling
// thread, 8 in chunks on eight.  The counter "allocs" is the number of
// allocations per call after a first one (alloc_count.h): 0 for a pass.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_water_quality_solve && build-bench/bench/bench_water_quality_solve
#include <benchmark/benchmark.h>

#include "bench/alloc_count.h"
#include "bench/bench_main.h"
#include "bench/channel_flow_case.h"
#include "model/model.h"
#include "wq/water_quality_solve.h"

using namespace telvo;

namespace {

void Prepare(int threads) {
  static bool ready = false;
  if (!ready) {
    ready = true;
    bench::PrepareChannelFlow(1, "F 50 1\nF 33 60 1\n");
    DischargeGroups[1].Component = 0;
    DischargeGroups[1].Concentration = 1.0;
    for (int c = 1; c <= NoCells; ++c) {
      Cvelx[c] = 0.5;
      Ckinen[c] = 1e-3;
      Cepsilon[c] = 1e-4;
    }
    ArraysReady = 0;
  }
  bench::UseThreadsOnWholeGrid(threads);
}

void BM_WaterQualitySetUp(benchmark::State& state) {
  Prepare((int)state.range(0));
  bench::MeasureCalls(state, (double)NoCells, [] { WaterQualitySetUp(); });
}

void BM_WaterQualityPass(benchmark::State& state) {
  Prepare((int)state.range(0));
  WaterQualitySetUp();
  int p = 0;
  bench::MeasureCalls(state, (double)NoCells, [&p] { WaterQualityPass(p++); });
  if (!WaterQualityFinite()) state.SkipWithError("a constituent is not finite, see boogie");
}

BENCHMARK(BM_WaterQualitySetUp)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WaterQualityPass)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

TELVO_BENCHMARK_MAIN()

// The water-balance surface methods on the 1,000,000-cell channel of the
// WaterSolve benchmark (channel_flow_case.h) under cell rule 2 with "F 87"
// 0.0, after three steady iterations of the flow with the surface held:
//   - one surface update of "F 36" 5: the assembly, the solve and the corner
//     pass of the level equation timed apart, and the whole update, whose
//     remainder is the rebuild of the grid;
//   - one ColumnLevelEquation ("F 36" 50, a time step of 5 s);
//   - one SurfaceFromColumnLevels ("F 227" 1), rebuild included.
// Each routine runs once untimed, then once timed; "new_calls" counts
// operator new in the timed call and must stay 0.  The argument is "F 206".
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_water_balance_surface &&
//     build-bench/bench/bench_water_balance_surface
#include <benchmark/benchmark.h>
#include <omp.h>

#include "bench/bench_main.h"
#include "bench/channel_flow_case.h"
#include "bench/new_count.h"
#include "flow/water_solve.h"
#include "grid/interpolate_variables.h"
#include "model/model.h"
#include "solvers/solvers.h"
#include "surface/column_level_equation.h"
#include "surface/column_level_surface.h"
#include "surface/flux_level_equation.h"
#include "surface/surface.h"

using namespace telvo;

namespace {

void Prepare(int threads) {
  static bool done = false;
  if (!done) {
    done = true;
    // Reference column in the middle of the channel; "F 36" 50 makes the
    // column arrays and the column levels.
    bench::PrepareChannelFlow(3, "F 36 50\nF 64 2\nF 87 0.0\nF 91 500 50\n");
    bench::FlowUnderFixedSurfaceThen(50);
  }
  bench::UseThreadsOnWholeGrid(threads);
}

void BM_FluxLevelSurfaceUpdate(benchmark::State& state) {
  Prepare((int)state.range(0));
  SurfaceAlgorithm = 5;
  Equation = 4;
  surface();
  double assemble = 0, solve = 0, corners = 0, update = 0;
  long long news = 0;
  for (auto _ : state) {
    const long long n0 = bench::NewCalls.load();
    assemble = bench::Seconds(AssembleFluxLevelEquation);
    solve = bench::Seconds([] {
      for (int c = 0; c <= NoCells; ++c) Cf[c] = 0.0;
      solver();
    });
    corners = bench::Seconds(FluxCorrectionsToCorners);
    update = bench::Seconds(surface);
    news = bench::NewCalls.load() - n0;
  }
  SurfaceAlgorithm = 50;
  if (ErrorFlag == 1) state.SkipWithError("the update failed, see boogie");
  state.counters["assemble"] = assemble;
  state.counters["solve"] = solve;
  state.counters["corners"] = corners;
  state.counters["update"] = update;
  state.counters["rebuild"] = update - (assemble + solve + corners);
  state.counters["new_calls"] = (double)news;
}

// One timed call of `fn` after an untimed one, each after `setUp`; the
// seconds and the operator new calls of the timed call go to the counters.
template <typename Fn, typename SetUp>
void TimeOneCall(benchmark::State& state, Fn fn, SetUp setUp) {
  setUp();
  fn();
  double seconds = 0;
  long long news = 0;
  for (auto _ : state) {
    setUp();
    const long long n0 = bench::NewCalls.load();
    seconds = bench::Seconds(fn);
    news = bench::NewCalls.load() - n0;
  }
  state.counters["seconds"] = seconds;
  state.counters["new_calls"] = (double)news;
}

void BM_ColumnLevelEquation(benchmark::State& state) {
  Prepare((int)state.range(0));
  TimeStep = 5.0;
  TimeOneCall(state, ColumnLevelEquation, [] {});
  TimeStep = 1e-20;
}

void BM_SurfaceFromColumnLevels(benchmark::State& state) {
  Prepare((int)state.range(0));
  SurfaceF227 = 1;
  TimeOneCall(state, SurfaceFromColumnLevels, [] {
    for (int w = 1; w <= NoColumns; ++w) Bwaterlevel[w] = 1e-6;
  });
  if (ErrorFlag == 1) state.SkipWithError("the rebuild failed, see boogie");
}

BENCHMARK(BM_FluxLevelSurfaceUpdate)->Arg(1)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ColumnLevelEquation)->Arg(1)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SurfaceFromColumnLevels)->Arg(1)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

TELVO_BENCHMARK_MAIN()

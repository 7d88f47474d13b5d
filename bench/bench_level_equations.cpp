// The level-correction surface methods on the 1,000,000-cell channel of the
// WaterSolve benchmark (channel_flow_case.h) under cell rule 2 with "F 87"
// 0.0, after three steady iterations of the flow with the surface held: one
// surface update of "F 36" 4 (five points) and of "F 36" 7 (nine points),
// with the assembly, the solve (`SolveLevelEquation`) and the corner pass
// timed apart, and the whole update, whose remainder is the rebuild.  The
// arguments are "F 36", "F 206" and "F 168".  Each update runs once untimed,
// then once timed; "new_calls" counts operator new in the timed call and
// must stay 0.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_level_equations && build-bench/bench/bench_level_equations
#include <benchmark/benchmark.h>
#include <omp.h>

#include <string>

#include "bench/bench_main.h"
#include "bench/channel_flow_case.h"
#include "bench/new_count.h"
#include "flow/water_solve.h"
#include "grid/interpolate_variables.h"
#include "model/model.h"
#include "solvers/multigrid.h"
#include "surface/corner_levels.h"
#include "surface/five_point_level_equation.h"
#include "surface/nine_point_level_equation.h"
#include "surface/surface.h"

using namespace telvo;

namespace {

void Prepare(int threads) {
  static bool done = false;
  if (!done) {
    done = true;
    // "F 36" 7 makes the diagonal coefficients; the reference column at the
    // outflow end, half-way across.
    const std::string reference = "F 91 " + std::to_string(bench::NI + 1) + " " + std::to_string(bench::NJ / 2 + 1);
    bench::PrepareChannelFlow(3, "F 36 7\nF 64 2\nF 87 0.0\n" + reference + "\n");
    bench::FlowUnderFixedSurfaceThen(7);
  }
  bench::UseThreadsOnWholeGrid(threads);
}

void BM_LevelEquationUpdate(benchmark::State& state) {
  const int method = (int)state.range(0);
  Prepare((int)state.range(1));
  SurfaceAlgorithm = method;
  SurfaceMultigrid = (int)state.range(2);
  Equation = 4;
  surface();  // the reference level, and the coarse levels of "F 168"
  const int width = method == 4 ? 4 : 8;
  double assemble = 0, solve = 0, corners = 0, update = 0;
  long long news = 0;
  for (auto _ : state) {
    const long long n0 = bench::NewCalls.load();
    assemble = bench::Seconds(method == 4 ? AssembleFivePointLevelEquation : AssembleNinePointLevelEquation);
    solve = bench::Seconds([width] {
      for (int c = 0; c <= NoCells; ++c) Cf[c] = 0.0;
      SolveLevelEquation(width);
    });
    corners = bench::Seconds(CornerLevelsFromCorrections);
    update = bench::Seconds(surface);
    news = bench::NewCalls.load() - n0;
  }
  if (ErrorFlag == 1) state.SkipWithError("the update failed, see boogie");
  state.counters["assemble"] = assemble;
  state.counters["solve"] = solve;
  state.counters["corners"] = corners;
  state.counters["update"] = update;
  state.counters["rebuild"] = update - (assemble + solve + corners);
  state.counters["new_calls"] = (double)news;
}

BENCHMARK(BM_LevelEquationUpdate)
    ->ArgsProduct({{4, 7}, {1, 8}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

TELVO_BENCHMARK_MAIN()

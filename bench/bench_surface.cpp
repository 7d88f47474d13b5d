// One free-surface update ("F 36" 0 with a reference cell) on the
// 1,000,000-cell channel of the flow benchmarks (channel_flow_case.h), with
// the cell rule that follows the surface ("F 64" 2, "F 87" 0.0): the method
// (corner levels from the top-cell pressures) and the rebuild of the grid
// on the new surface timed apart, and the whole update.  The argument is
// "F 206".  The counter "allocs" counts allocations per update and must
// stay 0.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_surface && build-bench/bench/bench_surface
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>
#include <string>

#include "bench/alloc_count.h"
#include "bench/bench_main.h"
#include "bench/channel_flow_case.h"
#include "model/model.h"
#include "surface/corner_levels_from_pressure.h"
#include "surface/rebuild_after_level_change.h"
#include "surface/surface.h"

using namespace telvo;

namespace {

// The reference column at the outflow end, half-way across.
void Prepare(int threads) {
  const std::string reference = "F 91 " + std::to_string(bench::NI + 1) + " " + std::to_string(bench::NJ / 2 + 1);
  bench::PrepareChannelFlow(1, "F 64 2\nF 87 0.0\nF 36 0\nG 6 1 0 0 1.0 0.01\n" + reference + "\n");
  bench::UseThreadsOnWholeGrid(threads);
  // Top-cell pressures of a falling surface, so that every point moves.
  for (int c = 1; c <= NoCells; ++c) Pres[c] = -0.001 * Cxcenter[c];
  static bool first = true;
  if (first) surface();  // the reference level and the column maps
  first = false;
}

void BM_SurfaceMethod(benchmark::State& state) {
  Prepare((int)state.range(0));
  const long long before = bench::AllocationCount();
  for (auto _ : state) CornerLevelsFromPressure();
  bench::ReportAllocations(state, before);
}

void BM_SurfaceRebuild(benchmark::State& state) {
  Prepare((int)state.range(0));
  const long long before = bench::AllocationCount();
  for (auto _ : state) RebuildAfterLevelChange(SurfaceRebuild);
  bench::ReportAllocations(state, before);
  if (ErrorFlag == 1) state.SkipWithError("the rebuild failed, see boogie");
}

void BM_SurfaceUpdate(benchmark::State& state) {
  Prepare((int)state.range(0));
  const long long before = bench::AllocationCount();
  for (auto _ : state) surface();
  bench::ReportAllocations(state, before);
  if (ErrorFlag == 1) state.SkipWithError("the update failed, see boogie");
}

BENCHMARK(BM_SurfaceMethod)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceRebuild)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceUpdate)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

TELVO_BENCHMARK_MAIN()

// Wetting and drying and the structured-grid surface update on the
// 1,000,000-cell channel of the flow benchmarks (channel_grid.h) with
// "F 236" 1, "F 36" 16 and a time step of 1 s, groups of 100,000 l/s through
// the ends, a flow of 0.5 m/s along the channel under a surface falling
// 1e-4 per metre (hydrostatic pressures) and the face fluxes of that flow:
//   - BM_SetCellActivity: one call over block 1;
//   - BM_SurfaceTfsColumnPass: the moves of one update of block 1 (column
//     pass, edge levels, limiter, least depth), without the grid update;
//   - BM_SurfaceTfsRebuild: the grid update that ends it.
// Both are serial (one thread).  "new_calls" counts operator new during the
// timed calls and must stay 0.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_wet_dry && build-bench/bench/bench_wet_dry
#include <benchmark/benchmark.h>

#include "bench/bench_main.h"
#include "bench/channel_grid.h"
#include "bench/channel_groups.h"
#include "bench/new_count.h"
#include "flow/face_fluxes.h"
#include "grid/horizontal_areas.h"
#include "grid/interpolate_boundary.h"
#include "grid/interpolate_variables.h"
#include "model/model.h"
#include "surface/cell_activity.h"
#include "surface/surface_tfs.h"
#include "surface/tfs_boundary_levels.h"

using namespace telvo;

namespace {

void PrepareWetDryChannel() {
  static bool done = false;
  if (done) return;
  done = true;
  bench::BuildChannelGrid("W 1 50.0 1.0 1.0\nF 236 1 0.01 1.0 1.0\nF 36 16\nF 17 1\n");
  bench::FillChannelGroup(1, 1, GridX[1][2], 100000.0);
  bench::FillChannelGroup(2, 0, GridX[bench::NI + 1][2], 100000.0);
  InterpolateBoundary();
  ComputeHorizontalAreas();
  InterpolateVariables();
  for (int c = 1; c <= NoCells; ++c) {
    Cvelx[c] = 0.5;
    Pres[c] = 9810.0 * (1.0 - 1e-4 * Cxcenter[c] - Czcenter[c]);
    CinvAp[c] = 0.0;
  }
  FaceFluxes(1, NoSurfaces);
}

void BM_SetCellActivity(benchmark::State& state) {
  PrepareWetDryChannel();
  long long news = 0;
  for (auto _ : state) {
    const long long before = bench::NewCalls.load();
    SetCellActivity(Blocks[1].FirstCell, Blocks[1].LastCell);
    news += bench::NewCalls.load() - before;
  }
  state.counters["new_calls"] = (double)news;
}

void BM_SurfaceTfsColumnPass(benchmark::State& state) {
  PrepareWetDryChannel();
  long long news = 0;
  for (auto _ : state) {
    const long long before = bench::NewCalls.load();
    TfsMoveSurface(1);
    TfsOutflowMinDepth();
    news += bench::NewCalls.load() - before;
  }
  state.counters["new_calls"] = (double)news;
}

void BM_SurfaceTfsRebuild(benchmark::State& state) {
  PrepareWetDryChannel();
  long long news = 0;
  for (auto _ : state) {
    const long long before = bench::NewCalls.load();
    TfsRebuild();
    news += bench::NewCalls.load() - before;
  }
  state.counters["new_calls"] = (double)news;
}

BENCHMARK(BM_SetCellActivity)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceTfsColumnPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceTfsRebuild)->Unit(benchmark::kMillisecond);

}  // namespace

TELVO_BENCHMARK_MAIN()

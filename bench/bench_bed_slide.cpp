// The bed-level corrections after a bed change on the 1,000,000-cell channel
// (one block of 1000 x 100 columns of 2 m, channel_grid.h): the sand slide
// as pair relaxation (one size, 5 passes; two sizes through the bed layers,
// 1 pass) and as plane rotation, the bed-form smoothing of "F 144" 1, the
// boundary correction of "F 222" 1 and the slope failure of bank columns.
// Every iteration starts from the same rough bed (a copy, not timed apart).
// All run serially by design; the thread count only shows that nothing
// depends on it.  "allocs" counts allocations per iteration after a first
// call.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_bed_slide && build-bench/bench/bench_bed_slide
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/bench_main.h"
#include "bench/sediment_channel.h"
#include "grid/horizontal_areas.h"
#include "grid/interpolate_variables.h"
#include "model/model.h"
#include "sediment/boundary_bed_correction.h"
#include "sediment/sand_slide.h"
#include "sediment/slope_failure.h"
#include "sediment/smooth_bed_levels.h"

using namespace telvo;

namespace {

void Fail(const char* what) { bench::SedimentChannelFailed("bench_bed_slide", what); }

std::vector<double> RoughBed;

// A bed of dunes along the channel, 0.3 m high over 6 m, steeper than the
// slide's 0.1 in many places; two layers of two sizes.
void Prepare() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  bench::BuildBedColumnChannel("bench_bed_slide");
  Blocks[1].Active = 1;
  NoSizes = 2;
  const idx_t C = MaxCeller, B = Bcell.size();
  if (!Cconc.allocate(3, C) || !BSedDistrib.allocate(NoBedLayers + 1, 3, B)) Fail("no memory for two sizes");
  TimeStep = 60.0;
  SedimentDensity = 2.65, BedSolidFraction = 0.5, SedThreshold = 0.1;
  for (int b = 1; b <= NoColumns; ++b) {
    BSedDistrib[1][0][b] = 0.1, BSedDistrib[0][0][b] = 1.0;
    for (int l = 0; l <= 1; ++l) BSedDistrib[l][1][b] = 0.3, BSedDistrib[l][2][b] = 0.7;
    Bformheight[b] = 0.2;
  }
  for (int c = 1; c <= NoCells; ++c) Cvelx[c] = 0.5, Cconc[0][c] = 1e-4;
  for (int j = 2; j <= bench::NJ + 1; ++j) Bdischarge[Ccolumn[(int)GridZ[bench::NI + 1][j][0]]] = -10.0;
  for (int i = 1; i <= bench::NI + 1; ++i)
    for (int j = 1; j <= bench::NJ + 1; ++j) {
      GridZ[i][j][1] = 0.3 * std::sin(2.0 * std::acos(-1.0) * i / 3.0) + 0.01 * std::sin(0.7 * j);
      GridPointValues[3][i][j] = -10.0;
      RoughBed.push_back(GridZ[i][j][1]);
    }
}

void ResetBed() {
  size_t n = 0;
  for (int i = 1; i <= bench::NI + 1; ++i)
    for (int j = 1; j <= bench::NJ + 1; ++j) GridZ[i][j][1] = RoughBed[n++];
}

template <typename Call>
void Measure(benchmark::State& state, Call call) {
  omp_set_dynamic(0);
  omp_set_num_threads((int)state.range(0));
  ResetBed();
  call();
  const long long before = bench::AllocationCount();
  for (auto _ : state) {
    ResetBed();
    call();
    benchmark::ClobberMemory();
  }
  bench::ReportAllocations(state, before);
  state.counters["columns/s"] = benchmark::Counter((double)NoColumns, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SandSlideOneSize5Passes(benchmark::State& state) {
  Prepare();
  Measure(state, [] {
    NoSizes = 1, SandSlide = 5, SlideAngle = 0.1;
    SandSlideLimit();
    NoSizes = 2;
  });
}

void BM_SandSlideTwoSizes1Pass(benchmark::State& state) {
  Prepare();
  Measure(state, [] {
    SandSlide = 1, SlideAngle = 0.1;
    SandSlideLimit();
  });
}

void BM_SandSlidePlaneRotation(benchmark::State& state) {
  Prepare();
  Measure(state, [] {
    SandSlide = 200, SlideAngle = 0.1;
    SandSlideLimit();
  });
}

void BM_SmoothBedLevelsBedforms(benchmark::State& state) {
  Prepare();
  Measure(state, [] {
    BedViscMode = 1, BedViscCoef = 1.0;
    SmoothBedLevels();
  });
}

void BM_BoundaryBedCorrection(benchmark::State& state) {
  Prepare();
  Measure(state, [] {
    BedCorrection = 1;
    BoundaryBedCorrection();
  });
}

void BM_SlopeFailure(benchmark::State& state) {
  Prepare();
  Measure(state, [] {
    SlideSwitch = 1, SlideFactor1 = 0.65, SlideFactor2 = 0.0;
    SlopeFailure();
  });
}

BENCHMARK(BM_SandSlideOneSize5Passes)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SandSlideTwoSizes1Pass)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SandSlidePlaneRotation)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SmoothBedLevelsBedforms)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoundaryBedCorrection)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SlopeFailure)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

TELVO_BENCHMARK_MAIN()

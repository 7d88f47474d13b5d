// One step of the default bed change on the 1,000,000-cell channel (one
// block of 1000 x 100 columns of 2 m, built by `Unstructure` and measured by
// `metric`, channel_grid.h), with a column bed change of up to 1 mm: the
// column loop with the corrections alone ("F 99" 1000, no rebuild), and with
// the rebuild of the cell list, its geometry, the fields and the face fluxes
// ("F 99" 1).  Each iteration starts from the same bed (copied back, inside
// the timing: 101,101 points).  The column loop is serial by design; the
// thread count ("F 206") reaches the rebuild's parallel parts.  "allocs"
// counts allocations per iteration after a first call.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_bed_change && build-bench/bench/bench_bed_change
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
#include "sediment/bed_change0.h"

using namespace telvo;

namespace {

void Fail(const char* what) { bench::SedimentChannelFailed("bench_bed_change", what); }

std::vector<double> Bed;

void Prepare() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  bench::BuildBedColumnChannel("bench_bed_change");
  Blocks[1].Active = 1;
  NoSizes = 1;
  if (Cconc.empty() && !Cconc.allocate(2, MaxCeller)) Fail("no memory for the concentrations");
  SedimentDensity = 2.65, BedSolidFraction = 0.5, BedCorrection = 0, F242Count = 100;
  CellFirst = 1, CellLast = NoCells, SurfStart = 1, SurfEnd = NoSurfaces;
  for (int b = 1; b <= NoColumns; ++b)
    BedMove[b] = 0.001 * std::sin(0.37 * Bgridi[b]) * std::cos(0.23 * Bgridj[b]);
  for (int c = 1; c <= NoCells; ++c) Cvelx[c] = 0.5, Cconc[1][c] = 1e-4;
  for (int i = 1; i <= bench::NI + 1; ++i)
    for (int j = 1; j <= bench::NJ + 1; ++j) {
      GridPointValues[3][i][j] = -0.0005;  // some corners reach their floor
      Bed.push_back(GridZ[i][j][1]);
    }
}

void ResetBed() {
  size_t n = 0;
  for (int i = 1; i <= bench::NI + 1; ++i)
    for (int j = 1; j <= bench::NJ + 1; ++j) GridZ[i][j][1] = Bed[n++], GridPointValues[1][i][j] = 0.0;
}

void Measure(benchmark::State& state, int interval) {
  Prepare();
  omp_set_dynamic(0);
  omp_set_num_threads((int)state.range(0));
  NoThreads = (int)state.range(0);
  BedUpdateInterval = interval;
  Iter = 2;
  ResetBed();
  if (!BedChange0()) Fail("the rebuild failed");
  const long long before = bench::AllocationCount();
  for (auto _ : state) {
    ResetBed();
    if (!BedChange0()) Fail("the rebuild failed");
    benchmark::ClobberMemory();
  }
  bench::ReportAllocations(state, before);
  state.counters["columns/s"] = benchmark::Counter((double)NoColumns, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BedChange0ColumnsOnly(benchmark::State& state) { Measure(state, 1000); }
void BM_BedChange0WithRebuild(benchmark::State& state) { Measure(state, 1); }

BENCHMARK(BM_BedChange0ColumnsOnly)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BedChange0WithRebuild)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

TELVO_BENCHMARK_MAIN()

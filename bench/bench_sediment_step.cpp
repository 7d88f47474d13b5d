// The routines around the suspended-sediment solve of a time step on the
// 1,000,000-cell channel (one block of 1000 x 100 columns of 10 cells, built
// by the engine, channel_grid.h): one coefficient assembly over all faces
// with one size (`SedimentCoefficientsOneSize`) and with two
// (`SedimentCoefficients`), and one two-layer bed update (`BedLayersTwo`,
// two sizes) over the 100,000 bed columns.  All run serially by design; the
// thread count only shows that nothing depends on it.  The counter "allocs"
// is the number of allocations per iteration after a first call (the
// counting hook of alloc_count.h).
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_sediment_step && build-bench/bench/bench_sediment_step
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>

#include "bench/alloc_count.h"
#include "bench/bench_main.h"
#include "bench/sediment_channel.h"
#include "model/model.h"
#include "sediment/bed_layers_two.h"
#include "sediment/sediment_coefficients.h"

using namespace telvo;

namespace {

// A flow of 0.5 m/s along the channel, two sizes settling at 0.02 and 0.005
// m/s, and a bed of two layers that deposits in some columns and erodes in
// others.
void Prepare() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  bench::BuildSedimentChannel("bench_sediment_step");
  FallVelocity[1] = 0.02;
  FallVelocity[2] = 0.005;
  TimeStep = 60.0;
  TimeWeight = 0.0;
  Equation = 7;
  for (int c = 1; c <= NoCells; ++c) {
    Cgamma[c] = 0.01 * (1.0 + 0.5 * std::sin(0.001 * c));
    Cgammaz[c] = 0.1 * Cgamma[c];
    Cconc[1][c] = 1e-4 * (1.0 + 0.5 * std::sin(0.01 * c));
    Cconc[2][c] = 2e-4;
  }
  for (int f = 1; f <= NoSurfaces; ++f)
    Fflux[f] = 1000.0 * 0.5 * Fareas[f] * std::fabs(Fvec_x[f]) + 0.5 * std::sin(0.003 * f) * std::fabs(Fvec_z[f]);
  ColumnStart = 1;
  ColumnEnd = NoColumns;
  for (int b = 1; b <= NoColumns; ++b) {
    BSedDistrib[1][0][b] = 0.1;
    BSedDistrib[0][0][b] = 1.0;
    for (int l = 0; l <= 1; ++l) {
      BSedDistrib[l][1][b] = 0.3;
      BSedDistrib[l][2][b] = 0.7;
    }
    // Pick-up about as large as the settling, more or less by column.
    const double s = 1.0 + std::sin(0.01 * b);
    Berosion[1][b] = 1000.0 * 1e-4 * 4.0 * 0.02 * s;
    Berosion[2][b] = 1000.0 * 2e-4 * 4.0 * 0.005 * (2.0 - s);
  }
}

void BM_SedimentCoefficientsOneSize(benchmark::State& state) {
  Prepare();
  bench::MeasureCallsOnThreads(state, (double)NoSurfaces, [] {
    NoSizes = 1;
    SedimentCoefficientsOneSize(1, NoSurfaces);
    NoSizes = 2;
  });
}

void BM_SedimentCoefficientsTwoSizes(benchmark::State& state) {
  Prepare();
  bench::MeasureCallsOnThreads(state, (double)NoSurfaces, [] { SedimentCoefficients(1, NoSurfaces); });
}

void BM_BedLayersTwoTwoSizes(benchmark::State& state) {
  Prepare();
  bench::MeasureCallsOnThreads(state, (double)NoColumns, [] { BedLayersTwo(0.1); });
}

BENCHMARK(BM_SedimentCoefficientsOneSize)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SedimentCoefficientsTwoSizes)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BedLayersTwoTwoSizes)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

TELVO_BENCHMARK_MAIN()

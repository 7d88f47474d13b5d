// The bed-layer updates and the sediment balance of a time step on the
// 1,000,000-cell channel (one block of 1000 x 100 columns of 10 cells, built
// by the engine, channel_grid.h), two sizes over the 100,000 bed columns:
// the two-layer update from the bottom-cell balance (`BedSedDistribution`),
// the layer stack of three layers (`BedLayersStack`) and the balance steps
// around the bed change.  All run serially by design; the thread count only
// shows that nothing depends on it.  The counter "allocs" is the number of
// allocations per iteration after a first call (alloc_count.h).
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_sediment_balance && build-bench/bench/bench_sediment_balance
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>

#include "bench/alloc_count.h"
#include "bench/bench_main.h"
#include "bench/sediment_channel.h"
#include "grid/horizontal_areas.h"
#include "grid/interpolate_variables.h"
#include "model/model.h"
#include "sediment/bed_layers_stack.h"
#include "sediment/bed_sed_distribution.h"
#include "sediment/mass_balance.h"

using namespace telvo;

namespace {

[[noreturn]] void Fail(const char* what) { bench::SedimentChannelFailed("bench_sediment_balance", what); }

// Two sizes in suspension and in three bed layers; the bottom cells' balance
// deposits in some columns and erodes in others.  The rows of the second
// size and the stack's arrays are made here (the channel has one size and
// no layer stack).
void Prepare() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  bench::BuildBedColumnChannel("bench_sediment_balance");
  NoSizes = 2;
  NoBedLayers = 3;
  const idx_t C = MaxCeller, B = Bcell.size();
  if (!CatSize.allocate(3, C) || !Cconc.allocate(3, C) || !Berosion.allocate(3, B) || !BSizeWork.allocate(3, B) ||
      !BSizeChange.allocate(3, B) || !BSedDistrib.allocate(NoBedLayers + 1, 3, B) ||
      !BSolidFraction.allocate(NoBedLayers + 1, B) || !Bnolayers.allocate(B))
    Fail("no memory for the second size and the stack");
  Diameter[1] = 0.002, Diameter[2] = 0.0005;
  FallVelocity[1] = 0.02, FallVelocity[2] = 0.005;
  SedThreshold = 0.05;
  TimeStep = 60.0;
  CellFirst = 1, CellLast = NoCells;
  ColumnStart = 1, ColumnEnd = NoColumns;
  for (int c = 1; c <= NoCells; ++c) {
    Cconc[1][c] = 1e-4 * (1.0 + 0.5 * std::sin(0.01 * c));
    Cconc[2][c] = 2e-4;
    Cae[c] = Caw[c] = Can[c] = Cas[c] = 10.0;
    Cat[c] = CatSize[1][c] = CatSize[2][c] = 20.0;
  }
  for (int b = 1; b <= NoColumns; ++b) {
    Bnolayers[b] = 2;
    for (int l = 0; l <= 2; ++l) {
      BSedDistrib[l][0][b] = l == 2 ? 0.05 : 0.5;
      BSedDistrib[l][1][b] = 0.3;
      BSedDistrib[l][2][b] = 0.7;
      BSolidFraction[l][b] = 0.5;
    }
    const double s = 1.0 + std::sin(0.01 * b);
    Berosion[1][b] = 1000.0 * 1e-4 * 4.0 * 0.02 * s;
    Berosion[2][b] = 1000.0 * 2e-4 * 4.0 * 0.005 * (2.0 - s);
    BSizeWork[1][b] = BSizeWork[2][b] = 60.0;
  }
}

void BM_BedSedDistributionTwoSizes(benchmark::State& state) {
  Prepare();
  bench::MeasureCallsOnThreads(state, (double)NoColumns, [] { BedSedDistribution(0.05); });
}

void BM_BedLayersStackTwoSizes(benchmark::State& state) {
  Prepare();
  bench::MeasureCallsOnThreads(state, (double)NoColumns, [] { BedLayersStack(); });
}

// B1 to B5 of one step: the suspension over the cells, the outflow groups
// (none here), the bed change and the bed mass over the columns.
void BM_BalanceOfAStep(benchmark::State& state) {
  Prepare();
  bench::MeasureCallsOnThreads(state, (double)NoCells, [] {
    SedimentMode = 1;
    BalanceBeforeBedChange();
    BalanceAfterBedChange();
  });
}

BENCHMARK(BM_BedSedDistributionTwoSizes)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BedLayersStackTwoSizes)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BalanceOfAStep)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

TELVO_BENCHMARK_MAIN()

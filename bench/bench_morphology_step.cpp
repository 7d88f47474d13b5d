// One sediment time step of `morphology_tsc` on the 1,000,000-cell channel
// (channel_grid.h: 1000 x 100 columns of 10 cells, 100,000 bed columns) on a
// fixed flow ("F 68" 2: the flow step has its own benchmarks), no bed change
// ("F 255" 2), "F 4" 50 solver iterations: "F 37" 1 with one size and
// "F 37" 3 with three sizes in three layers, "F 206" 1 and 8.  Each run is
// 11 steps; steps 2 to 11 are timed from the driver's own clock, split into
// the suspended-sediment assembly, its solution, the bed-layer update and the
// balance with the step's reports and files (counters in seconds per step).
// "allocs" counts the allocations of steps 2 to 11 (alloc_count.h).
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_morphology_step && build-bench/bench/bench_morphology_step
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/alloc_count.h"
#include "bench/bench_main.h"
#include "bench/channel_grid.h"
#include "model/model.h"
#include "sediment/morphology_tsc.h"

using namespace telvo;

namespace {

// A superset of both variants' arrays: three sizes, a stack of three layers.
void Prepare() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  char sizes[64];
  std::snprintf(sizes, sizeof sizes, "G 1 %d %d %d 3\n", bench::NI + 2, bench::NJ + 2, bench::NK + 1);
  bench::BuildChannelGrid(std::string(sizes) +
                          "F 37 3\nF 64 30\nF 134 3\nF 255 2\nF 68 2\nF 33 10 1\nF 4 0 50 0\nK 1 11\n"
                          "S 1 0.002 0.1\nS 2 0.0005 0.05\nS 3 0.0002 0.025\nN 0 1 0.3\nN 0 2 0.3\nN 0 3 0.4\n");
  if (NoSizes != 3 || Cconc_old.empty() || BSolidFraction.empty()) {
    std::fprintf(stderr, "bench_morphology_step: the sediment arrays are missing\n");
    std::exit(1);
  }
  // A bed 1 m thick over its non-erodible level.
  for (int i = 0; i < (int)GridPointValues.dim(1); ++i)
    for (int j = 0; j < (int)GridPointValues.dim(2); ++j) GridPointValues[3][i][j] = -1.0;
}

// The flow of every step: 0.5 m/s along the channel, 100 kg/s through every
// x-face between two cells (0.2 m2).
void SetFlow() {
  for (int c = 1; c <= NoCells; ++c) {
    Cvelx[c] = 0.5;
    Cvely[c] = Cvelz[c] = 0.0;
    Ckinen[c] = 0.002;
    Cgamma[c] = Cgammaz[c] = 0.01;
    for (int s = 0; s <= NoSizes; ++s) Cconc[s][c] = 1e-4;
  }
  for (int f = 1; f <= NoSurfaces; ++f) {
    const bool inner = Fcell1[f] > 0 && Fcell2[f] > 0;
    Fflux[f] = inner && Ftype1[f] == 2 ? 100.0 : inner && Ftype1[f] == 4 ? -100.0 : 0.0;
  }
}

SedimentStepClock Sum;
long long AllocsAtFirst = 0, AllocsAtLast = 0;

void StepHook() {
  if (Iter == 1) AllocsAtFirst = bench::AllocationCount();
  if (Iter >= 2) {
    Sum.assembly += LastSedimentStep.assembly;
    Sum.solve += LastSedimentStep.solve;
    Sum.bed += LastSedimentStep.bed;
    Sum.balance += LastSedimentStep.balance + LastSedimentStep.flow;
  }
  if (Iter == iterGlobalMax) AllocsAtLast = bench::AllocationCount();
}

// Arguments: threads, "F 37" (1 with one size, 3 with three).
void BM_SedimentStep(benchmark::State& state) {
  Prepare();
  const int threads = (int)state.range(0);
  omp_set_dynamic(0);
  omp_set_num_threads(threads);
  NoThreads = threads;
  SedimentMode = (int)state.range(1);
  NoSizes = SedimentMode == 3 ? 3 : 1;
  // The bed's grading adds up to 1 over the sizes of the variant.
  const double grading[4] = {0.0, NoSizes == 1 ? 1.0 : 0.3, 0.3, 0.4};
  for (int s = 1; s <= 3; ++s) Nfractions[0][s] = grading[s];
  MorphologyStepHook = StepHook;
  const int steps = iterGlobalMax - 1;
  for (auto _ : state) {
    Sum = SedimentStepClock{};
    SetFlow();
    morphology_tsc();
    const double step = (Sum.assembly + Sum.solve + Sum.bed + Sum.balance) / steps;
    state.SetIterationTime(step);
    state.counters["assembly_s"] = Sum.assembly / steps;
    state.counters["solve_s"] = Sum.solve / steps;
    state.counters["bed_s"] = Sum.bed / steps;
    state.counters["balance_s"] = Sum.balance / steps;
    state.counters["allocs"] = (double)(AllocsAtLast - AllocsAtFirst);
  }
  MorphologyStepHook = nullptr;
}

BENCHMARK(BM_SedimentStep)
    ->Args({1, 1})
    ->Args({8, 1})
    ->Args({1, 3})
    ->Args({8, 3})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

TELVO_BENCHMARK_MAIN()

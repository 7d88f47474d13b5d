// The baroclinic force (layer form, U) and the vegetation drag ("F 115" 1,
// U) on the 1,000,000-cell channel (one block of 1000 x 100 columns of 10
// cells, built by the engine).  Both routines run serially by design: a
// column is walked whole and reads its neighbour columns, and the porosity
// follows the grid's columns; the figures are per call on one thread.  The
// counter "allocs" is the number of allocations per call (the counting hook
// of alloc_count.h).
//
// The water warms along the channel and towards the surface.  Every column
// has a vegetation profile; the file is read by an untimed first call, as
// the first iteration of a run reads it.  Each routine's first call is left
// out of the figures: it also pays the first touch of the pages it writes
// (the density cache, the stored face terms), a cost of the allocation.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_density_vegetation
//   build-bench/bench/bench_density_vegetation
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/alloc_count.h"
#include "bench/bench_main.h"
#include "bench/channel_grid.h"
#include "discret/baroclinic.h"
#include "discret/vegetation.h"
#include "model/model.h"

using namespace telvo;

namespace {

void SetUp() {
  static bool done = false;
  if (done) return;
  done = true;
  bench::BuildChannelGrid("F 67 1\nF 40 1\nF 115 1\n");
  for (int c = 1; c <= NoCells; ++c) {
    Cwq[0][c] = 10.0 + 0.005 * Cxcenter[c] + 2.0 * Czcenter[c];
    Cvelx[c] = 0.5;
  }
  if (FILE* f = std::fopen("vegdata", "w")) {
    for (int i = 2; i <= bench::NI + 1; ++i)
      for (int j = 2; j <= bench::NJ + 1; ++j) std::fprintf(f, "A %d %d 0.0 0.5 1.0 2.0 0.1 0.1 0.1 0.1\n", i, j);
    std::fclose(f);
  }
  Equation = 1;
  VegetationSource();
  BaroclinicSource();
}

// One call per iteration of a source routine for the U equation.
void PerCall(benchmark::State& state, void (*routine)()) {
  SetUp();
  Equation = 1;
  const long long before = bench::AllocationCount();
  for (auto _ : state) {
    routine();
    benchmark::ClobberMemory();
  }
  bench::ReportAllocations(state, before);
  state.counters["cells/s"] = benchmark::Counter((double)NoCells, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK_CAPTURE(PerCall, BaroclinicSource, BaroclinicSource)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(PerCall, VegetationSource, VegetationSource)->Unit(benchmark::kMillisecond)->UseRealTime();

TELVO_BENCHMARK_MAIN()

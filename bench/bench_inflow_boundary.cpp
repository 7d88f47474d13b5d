// The discharge groups on the 1,000,000-cell channel (one block of 1000 x 100
// columns of 10 cells, built by Unstructure and measured by metric), a group
// of 100 points across each end: one SetInflowBoundary for the u equation,
// and one InterpolateBoundary with the serial search and with the search in
// "F 206" chunks ("F 269" 0) on 1 and 8 threads.  The counter allocs (per
// call) must stay 0: the search works in scratch made with the cell list.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_inflow_boundary && build-bench/bench/bench_inflow_boundary
#include <benchmark/benchmark.h>
#include <omp.h>

#include "bench/alloc_count.h"
#include "bench/bench_main.h"
#include "bench/channel_grid.h"
#include "bench/channel_groups.h"
#include "discret/inflow_boundary.h"
#include "grid/interpolate_boundary.h"
#include "model/model.h"

using namespace telvo;

namespace {

using bench::NI;
using bench::NJ;

// Group g across the end at x, with the inflow turbulence of 0.5 m/s.
void FillGroup(int g, int inflow, double x) {
  bench::FillChannelGroup(g, inflow, x, 5000.0);
  DischargeGroups[g].InflowK = 6.25e-4;
  DischargeGroups[g].InflowEpsilon = 3.95e-6;
}

void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  bench::BuildChannelGrid();
  FillGroup(1, 1, GridX[1][2]);
  FillGroup(2, 0, GridX[NI + 1][2]);
  InterpolateBoundary();
}

void BM_SetInflowBoundary(benchmark::State& state) {
  Prepare();
  Equation = 1;
  Iter = 5;
  SetInflowBoundary();
  const long long before = bench::AllocationCount();
  for (auto _ : state) SetInflowBoundary();
  bench::ReportAllocations(state, before);
  state.counters["faces"] = DischargeGroups[1].NoSurfaces;
}
BENCHMARK(BM_SetInflowBoundary)->Unit(benchmark::kMicrosecond);

// Argument 0: the serial search ("F 269" 1); else the chunks on that many threads.
void BM_InterpolateBoundary(benchmark::State& state) {
  Prepare();
  const int threads = (int)state.range(0);
  InterpolateBoundaryMode = threads == 0 ? 1 : 0;
  NoThreads = threads;
  omp_set_num_threads(threads == 0 ? 1 : threads);
  // The first region of a thread count sets up the runtime's team.
  InterpolateBoundary();
  const long long before = bench::AllocationCount();
  for (auto _ : state) InterpolateBoundary();
  bench::ReportAllocations(state, before);
  state.counters["faces"] = DischargeGroups[1].NoSurfaces + DischargeGroups[2].NoSurfaces;
}
BENCHMARK(BM_InterpolateBoundary)->Arg(0)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

TELVO_BENCHMARK_MAIN()

// The result writer's VTK files on the 1,000,000-cell channel (one block of
// 1000 x 100 columns of 10 cells, built by Unstructure with its points and
// corners): ParaViewU3.vtk with the velocity only and with one extra
// variable (i, the column's cell count, averaged over all cells at each
// point in one pass), and ParaView2.vtk once.  MB/s is the file's size over
// the time of one write; the files go to the benchmarks' scratch folder.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_vtk_files && build-bench/bench/bench_vtk_files
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "bench/bench_main.h"
#include "bench/channel_grid.h"
#include "files/paraview_plan.h"
#include "files/paraview_u3.h"
#include "model/model.h"

using namespace telvo;

namespace {

void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  bench::BuildChannelGrid();
  for (int c = 1; c <= NoCells; ++c) {
    Cvelx[c] = 0.5 + 1e-7 * c;
    Cvely[c] = 0.01 * std::sin(1e-3 * c);
    Cvelz[c] = 1e-4;
  }
  ViewLevel = 2;
}

void Report(benchmark::State& state, const char* file) {
  const double bytes = (double)std::filesystem::file_size(file);
  state.counters["MB"] = bytes / 1e6;
  state.counters["MB/s"] = benchmark::Counter(bytes / 1e6 * (double)state.iterations(), benchmark::Counter::kIsRate);
}

// Argument: the number of "G 24" entries (0, or 1 with letter i).
void BM_WriteParaViewU3(benchmark::State& state) {
  Prepare();
  NoExtraVars = (int)state.range(0);
  ExtraVars[0] = ExtraVar{0, 0, 'i'};
  for (auto _ : state)
    if (WriteParaViewU3() != 0) state.SkipWithError("cannot write ParaViewU3.vtk");
  Report(state, "ParaViewU3.vtk");
}
BENCHMARK(BM_WriteParaViewU3)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

void BM_WriteParaView2(benchmark::State& state) {
  Prepare();
  NoExtraVars = 0;
  for (auto _ : state)
    if (WriteParaView2() != 0) state.SkipWithError("cannot write ParaView2.vtk");
  Report(state, "ParaView2.vtk");
}
BENCHMARK(BM_WriteParaView2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

TELVO_BENCHMARK_MAIN()

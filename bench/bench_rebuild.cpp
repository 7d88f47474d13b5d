// One rebuild of the cell list (Unstructure, as after every water-level
// update) on one block of 1000 x 100 columns with a sloping bed: 9 m deep at
// the west end, rising 0.5 m above the surface at the east end (up to 9
// cells per column under the fixed levels of rule 0, a dry strip for the
// shoreline of rule 10), "F 65" raised to fit.  One row per "F 64" value.
// The build is serial; the thread count is set for comparison only.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_rebuild && build-bench/bench/bench_rebuild
#include <benchmark/benchmark.h>
#include <omp.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_main.h"
#include "control/kread.h"
#include "grid/unstructure.h"
#include "model/alloc.h"
#include "model/model.h"

using namespace telvo;

namespace {

constexpr int NI = 1000, NJ = 100;

double Bed(int i) { return 1.0 + 9.5 * (i - 1) / NI; }

// The grid's levels as the grid editor leaves them; rules 0 and 1 move them.
void FillLevels() {
  const int nk = NoGridLinesK;
  for (int i = 1; i <= NI + 1; ++i)
    for (int j = 1; j <= NJ + 1; ++j) {
      GridX[i][j] = 2.0 * i;
      GridY[i][j] = 2.0 * j;
      for (int k = 1; k <= nk + 1; ++k) GridZ[i][j][k] = Bed(i) + (10.0 - Bed(i)) * (k - 1) / (nk - 1);
    }
}

// The engine started in a scratch folder on the bench grid.
void StartEngine() {
  static bool started = false;
  if (started) return;
  started = true;
  char dir[] = "/tmp/telvo-bench-rebuild-XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) std::abort();
  FILE* f = std::fopen("control", "w");
  std::fprintf(f, "G 1 %d %d 11 1\nG 3 0 1 2 3 4 5 6 7 8 9 10\nF 65 1100000 3400000 1200000 10000 1000\n", NI + 2,
               NJ + 2);
  std::fclose(f);
  KreadOpen();
  KreadDefaults();
  KreadFirstPass();
  KreadAfterPass();
  InitDoneFlag = 1;
  if (AllocateUnstructuredArrays() < 0) std::abort();
  BlockRecord& r = Blocks[1];
  r.IFirst = 2;
  r.ILast = NI + 1;
  r.JFirst = 2;
  r.JLast = NJ + 1;
  r.FixedLevels = 1;
  r.NoLevels = NoGridLinesK;
  r.Active = r.Visible = 1;
  NoBlocks = 1;
  // A running computation: no first log line per build.
  stime = 1.0;
  // The first build touches the cell-list arrays' pages for the first time.
  FillLevels();
  Unstructure();
}

void BM_Rebuild(benchmark::State& state) {
  StartEngine();
  GridAlgorithm = (int)state.range(0);
  omp_set_num_threads((int)state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    FillLevels();
    state.ResumeTiming();
    if (Unstructure() != 1) state.SkipWithError("the build failed");
  }
  state.counters["cells"] = NoCells;
}

BENCHMARK(BM_Rebuild)
    ->ArgNames({"F64", "threads"})
    ->ArgsProduct({{0, 2, 5, 10, 11}, {1, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

TELVO_BENCHMARK_MAIN()

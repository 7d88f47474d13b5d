// Bed levels from measured points: InterpolateBedLevels with 100,000 points
// of `geodata` over a block of 100 x 100 columns (101 x 101 grid points,
// 10 m apart), reading the file, searching, weighting and writing
// `boogie.bed`; beside it the reference search alone over the same grid.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_bed_levels && build-bench/bench/bench_bed_levels
#include <benchmark/benchmark.h>
#include <omp.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "bench/bench_main.h"
#include "grid/bed_level_search.h"
#include "grid/bed_levels.h"
#include "model/model.h"

using namespace telvo;

namespace {

constexpr int Columns = 100;
constexpr int MeasuredPoints = 100000;

// A scratch folder with `geodata`, and the block in the grid arrays.
void SetUp() {
  static bool done = false;
  if (done) return;
  done = true;
  char dir[] = "/tmp/bench_bed_levels.XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) std::abort();
  std::mt19937 rng(29);
  std::uniform_real_distribution<double> at(0.0, 10.0 * (Columns + 1)), level(-2.0, 6.0);
  FILE* f = std::fopen("geodata", "w");
  for (int k = 0; k < MeasuredPoints; ++k) std::fprintf(f, "E %lf %lf %lf\n", at(rng), at(rng), level(rng));
  std::fprintf(f, "Z 0 0 0 \n");
  std::fclose(f);
  NoGridLinesI = NoGridLinesJ = Columns + 2;
  NoGridLinesK = 2;
  GridX.allocate(NoGridLinesI + 2, NoGridLinesJ + 2);
  GridY.allocate(NoGridLinesI + 2, NoGridLinesJ + 2);
  GridZ.allocate(NoGridLinesI + 2, NoGridLinesJ + 2, NoGridLinesK + 2);
  for (int i = 1; i <= Columns + 1; ++i)
    for (int j = 1; j <= Columns + 1; ++j) GridX[i][j] = 10.0 * i, GridY[i][j] = 10.0 * j;
  Blocks[1] = BlockRecord{};
  Blocks[1].IFirst = Blocks[1].JFirst = 2;
  Blocks[1].ILast = Blocks[1].JLast = Columns + 1;
  Blocks[1].FixedLevels = 1;
  NoBlocks = 1;
  GeodataScale = 1.0, GeodataShift = 0.0;
  F47Value = 0.05, F47Value2 = 1e10;
  F129Option = 0;
}

void BM_InterpolateBedLevels(benchmark::State& state) {
  SetUp();
  omp_set_dynamic(0);
  omp_set_num_threads((int)state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(InterpolateBedLevels());
  state.counters["grid_points"] = (Columns + 1) * (Columns + 1);
}
BENCHMARK(BM_InterpolateBedLevels)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference search of every grid point, serial, on the points as read.
void BM_ReferenceSearch(benchmark::State& state) {
  SetUp();
  Array1<double> x, y;
  x.allocate(MeasuredPoints + 2), y.allocate(MeasuredPoints + 2);
  FILE* f = std::fopen("geodata", "r");
  double z;
  for (int k = 1; k <= MeasuredPoints; ++k)
    if (std::fscanf(f, " E %lf %lf %lf", &x[k], &y[k], &z) != 3) std::abort();
  std::fclose(f);
  QuadrantHits hits;
  for (auto _ : state)
    for (int i = 1; i <= Columns + 1; ++i)
      for (int j = 1; j <= Columns + 1; ++j) {
        QuadrantSearchPlain(x, y, MeasuredPoints, GridX[i][j], GridY[i][j], 1e10, hits);
        benchmark::DoNotOptimize(hits);
      }
}
BENCHMARK(BM_ReferenceSearch)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

TELVO_BENCHMARK_MAIN()

// One call of concRijn and one of TransportFormula (Meyer-Peter and Müller)
// on the 1,000,000-cell channel: 1000 x 100 bed columns of 10 cells, two
// grain sizes, a field of shear stresses and speeds that varies over the
// channel.  Both routines run serially by design; the thread count only
// shows that nothing else depends on it.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_bed_concentration && build-bench/bench/bench_bed_concentration
#include <benchmark/benchmark.h>
#include <omp.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/channel_case.h"
#include "model/model.h"
#include "model/threads.h"
#include "sediment/conc_rijn.h"
#include "sediment/transport_formula.h"

using namespace telvo;

namespace {

using bench::NI;
using bench::NJ;
using bench::NK;
constexpr int Columns = NI * NJ;

// The settings a control file with two "S" data sets, "F 90 3" and
// "F 10 M" gives.
void SedimentSettings() {
  NoSizes = 2;
  NoBedLayers = 2;
  Diameter[1] = 0.002, FallVelocity[1] = 0.2;
  Diameter[2] = 0.0002, FallVelocity[2] = 0.02;
  SedimentDensity = 2.65, CriticalShields = -0.047;
  RijnCoef = 0.015, RijnExpT = 1.5, RijnExpD = 0.3;
  BedloadCoef = 0.053, BedloadExpT = 2.1, BedloadExpD = 0.3, BedloadExpDiam = 1.5;
  MaxBedConc = 0.1, F172Max = 2.0, F172Exponent = 7.0 / 3.0;
  ProfileExpMax = 2.0, ProfileMinFactor = 0.01;
  SlopeCoefAgainst = 1.23, SlopeCoefAlong = 0.78, MinSlopeFactor = 0.2;
  Roughness = -2.0, BedDataMode = 3, BedformMode = 0;
  SedimentFormula = 'M';
  BedSolidFraction = 0.5;
}

void BuildChannel() {
  static bool built = false;
  if (built) return;
  built = true;
  SedimentSettings();
  bench::MakeChannelCells();
  const int C = MaxCeller;
  for (auto* a : {&Ckinen, &Cvelx, &Cvely, &Ckdist, &Croughness, &Cxcenter, &Cycenter, &Cidist, &Cjdist, &Volume})
    a->allocate(C);
  Csurfb.allocate(C);
  GridZ.allocate(NI + 2, NJ + 2, NK + 2);
  const int B = Columns + 1;
  for (auto* a : {&Bcell, &Bgridi, &Bgridj}) a->allocate(B);
  for (auto* a : {&BD90, &Bformheight, &Broughness}) a->allocate(B);
  Bconc.allocate(NoSizes + 1, B);
  BSedDistrib.allocate(NoBedLayers + 1, NoSizes + 1, B);
  BlockRecord& r = Blocks[1];
  r.IFirst = 2, r.ILast = NI + 1, r.JFirst = 2, r.JLast = NJ + 1;
  r.FirstColumn = 1, r.LastColumn = Columns;
  r.Active = 1;
  NoBlocks = 1;
  ColumnStart = 1, ColumnEnd = Columns;
  for (int i = 2; i <= NI + 1; ++i)
    for (int j = 2; j <= NJ + 1; ++j) {
      const int b = (i - 2) * NJ + (j - 1), c0 = bench::ChannelCell(i, j, 0);
      Bcell[b] = c0, Bgridi[b] = i, Bgridj[b] = j;
      GridZ[i][j][0] = c0;
      for (int l = 0; l <= 1; ++l) {
        BSedDistrib[l][0][b] = l == 0 ? 1.0 : 0.1;
        BSedDistrib[l][1][b] = 0.1;
        BSedDistrib[l][2][b] = 0.9;
      }
      for (int k = 0; k < NK; ++k) {
        const int c = c0 + k;
        Ckdist[c] = 0.05;
        Cidist[c] = Cjdist[c] = 5.0;
        Volume[c] = 10.0;
        Ckinen[c] = (1.0 + 0.5 * ((i + j) % 7) / 7.0) / 300.0;
        Cvelx[c] = 0.3 + 0.1 * std::sin(0.01 * i) + 0.02 * k;
        Cvely[c] = 0.02 * std::cos(0.1 * j);
      }
    }
}

void BM_concRijn(benchmark::State& state) {
  BuildChannel();
  omp_set_num_threads((int)state.range(0));
  for (auto _ : state) {
    concRijn();
    benchmark::DoNotOptimize(Bconc[2][Columns / 2]);
  }
  state.counters["columns/s"] = benchmark::Counter((double)Columns, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_TransportFormulaM(benchmark::State& state) {
  BuildChannel();
  omp_set_num_threads((int)state.range(0));
  for (auto _ : state) {
    TransportFormula();
    benchmark::DoNotOptimize(Bconc[2][Columns / 2]);
  }
  state.counters["columns/s"] = benchmark::Counter((double)Columns, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_concRijn)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TransportFormulaM)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// TransportFormula appends to `boogie` in the working folder: run in a
// scratch folder.
int main(int argc, char** argv) {
  telvo::SettleThreadWaits();
  char dir[] = "/tmp/telvo2-bench-XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove("boogie");
  if (chdir("/") == 0) rmdir(dir);
  return 0;
}

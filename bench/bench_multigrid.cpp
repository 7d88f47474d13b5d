// The multigrid levels on a 1,000,000-cell channel (one block of 1000 x 100
// columns of 10 cells, a uniform pressure-correction system with the outlet
// columns pinned): the cost of one BuildMultigridLevels and one AlgMGSolve
// against one fine symmetric sweep, and the fine sweeps and wall time that
// cut the residual 1000-fold with and without an AlgMGSolve before each
// solver call.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_multigrid && build-bench/bench/bench_multigrid
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>

#include "bench/bench_main.h"
#include "bench/channel_case.h"
#include "grid/multigrid_levels.h"
#include "model/model.h"
#include "solvers/multigrid.h"
#include "solvers/solvers.h"

using namespace telvo;

namespace {

using bench::NI;
using bench::NJ;
using bench::NK;

void BuildChannel() {
  static bool built = false;
  if (built) return;
  built = true;
  NoGridLinesI = NI + 2;
  NoGridLinesJ = NJ + 2;
  NoGridLinesK = NK + 1;
  NoCells = NI * NJ * NK;
  MaxCeller = NoCells + NI * NJ * 2;
  const int C = MaxCeller;
  for (auto* a : {&Ccelle, &Ccellw, &Ccelln, &Ccells, &Ccellt, &Ccellb, &Ctype}) a->allocate(C);
  for (auto* a : {&Cf, &Cap, &Cae, &Caw, &Can, &Cas, &Cat, &Cab, &Csource, &OldSolution, &CinvApGauss, &Pres})
    a->allocate(C);
  Cchildren.allocate(C, 5);
  GridZ.allocate(NI + 4, NJ + 4, NK + 3);
  GridCell.allocate(NI + 4, NJ + 4, NK + 3);
  NoBlocks = 1;
  BlockRecord& b = Blocks[1];
  b.IFirst = 2;
  b.ILast = NI + 1;
  b.JFirst = 2;
  b.JLast = NJ + 1;
  b.Type = 0;
  b.Active = 1;
  b.FirstCell = 1;
  b.LastCell = NoCells;
  for (int i = 2; i <= NI + 1; ++i)
    for (int j = 2; j <= NJ + 1; ++j) GridZ[i][j][0] = bench::ChannelCell(i, j, 0);
  bench::LinkChannelCells();
  CellFirst = 1;
  CellLast = NoCells;
}

// The pressure-correction system: unit coefficients to every neighbour, a
// uniform source, the outlet columns held at 0.
void Assemble() {
  for (int c = 1; c <= NoCells; ++c) {
    Cae[c] = Ccelle[c] ? 1.0 : 0.0;
    Caw[c] = Ccellw[c] ? 1.0 : 0.0;
    Can[c] = Ccelln[c] ? 1.0 : 0.0;
    Cas[c] = Ccells[c] ? 1.0 : 0.0;
    Cat[c] = Ccellt[c] ? 1.0 : 0.0;
    Cab[c] = Ccellb[c] ? 1.0 : 0.0;
    Cap[c] = Cae[c] + Caw[c] + Can[c] + Cas[c] + Cat[c] + Cab[c];
    Csource[c] = 1e-3;
  }
  bench::PinChannelOutlet();
}

double Residual() {
  double sum = 0.0;
#pragma omp parallel for reduction(+ : sum) schedule(static)
  for (int c = 1; c <= NoCells; ++c) {
    const double r = Csource[c] + Cae[c] * Cf[Ccelle[c]] + Caw[c] * Cf[Ccellw[c]] + Can[c] * Cf[Ccelln[c]] +
                     Cas[c] * Cf[Ccells[c]] + Cat[c] * Cf[Ccellt[c]] + Cab[c] * Cf[Ccellb[c]] - Cap[c] * Cf[c];
    sum += std::fabs(r);
  }
  return sum;
}

void Prepare(benchmark::State& state) {
  BuildChannel();
  const int threads = (int)state.range(0);
  omp_set_dynamic(0);
  omp_set_num_threads(threads);
  NoThreads = threads;
  Equation = 4;
  SurfaceMultigrid = 3;
  SolverVariant = 0;
  SolverIterations[4] = 1;
  ParallelRegionSwitch[8] = 0;
  VerticalGridVariant = 0;
  CellActivityMode = 0;
  FastCoupledCall = 0;
  SOUFlag[4] = 0;
  Cf.alias(Pres);
  Assemble();
}

void BM_BuildMultigridLevels(benchmark::State& state) {
  Prepare(state);
  for (auto _ : state) BuildMultigridLevels();
  state.counters["levels"] = NoMGLevels;
}

void BM_AlgMGSolve(benchmark::State& state) {
  Prepare(state);
  BuildMultigridLevels();
  for (auto _ : state) AlgMGSolve();
}

void BM_FineSymmetricSweep(benchmark::State& state) {
  Prepare(state);
  for (auto _ : state) GaussSeidelKernel(1, NoCells, 1);
}

// Solver calls (three symmetric sweeps each) until the residual is 1000
// times smaller than at the start, at most 600 sweeps.
void CutResidual(benchmark::State& state, bool multigrid) {
  Prepare(state);
  if (multigrid) BuildMultigridLevels();
  double sweeps = 0, reached = 0, ratio = 0;
  for (auto _ : state) {
    for (int c = 0; c <= NoCells; ++c) Pres[c] = 0.0;
    const double start = Residual();
    int n = 0;
    double r = start;
    while (r > start * 1e-3 && n < 600) {
      if (multigrid) AlgMGSolve();
      solver();
      n += 3;
      r = Residual();
    }
    sweeps = n;
    reached = r <= start * 1e-3 ? 1 : 0;
    ratio = r / start;
  }
  state.counters["fine_sweeps"] = sweeps;
  state.counters["reached_1e-3"] = reached;
  state.counters["residual_ratio"] = ratio;
}

void BM_CutResidualPlain(benchmark::State& state) { CutResidual(state, false); }
void BM_CutResidualMultigrid(benchmark::State& state) { CutResidual(state, true); }

}  // namespace

BENCHMARK(BM_BuildMultigridLevels)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlgMGSolve)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FineSymmetricSweep)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutResidualPlain)->Arg(1)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutResidualMultigrid)->Arg(1)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);

TELVO_BENCHMARK_MAIN()

// The coefficient assembly and the wall laws on the 1,000,000-cell channel
// (one block of 1000 x 100 columns of 10 cells, built by the engine,
// channel_grid.h): one first-order PowerLawCoefficientsActive over all faces and one
// WallLaws over all cells for U, k and epsilon, each as one call and in the
// three-part chunked form with 1 and 8 threads, beside one symmetric
// Gauss-Seidel sweep of the same grid for scale.  The second-order schemes
// likewise: the size-weighted branch (diffusion pass in chunks, convection
// pass in Finish, and that pass alone), the fixed-weight PowerLawCoefficientsSOU
// and the lean first-order PowerLawCoefficients, and one SmoothCornerFluxes
// over a channel whose edge cells carry corner codes.  The counter "allocs"
// is the number of allocations per iteration (the counting hook of
// alloc_count.h).
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_coefficients && build-bench/bench/bench_coefficients
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>

#include "bench/alloc_count.h"
#include "bench/bench_main.h"
#include "bench/channel_grid.h"
#include "discret/corner_flux_smoothing.h"
#include "discret/power_law_coefficients.h"
#include "discret/power_law_variants.h"
#include "discret/second_order_coefficients.h"
#include "discret/wall_laws.h"
#include "model/alloc.h"
#include "model/model.h"
#include "solvers/solvers.h"

using namespace telvo;

namespace {

// A flow of 0.5 m/s along the channel with some vertical exchange, k-epsilon
// values of a rough bed.
void Prepare() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  bench::BuildChannelGrid();
  for (int c = 1; c <= NoCells; ++c) {
    Cgamma[c] = 1.0 + 0.5 * std::sin(0.001 * c);
    Cgammaz[c] = 0.1 * Cgamma[c];
    Cvelx[c] = 0.5;
    Cvely[c] = 0.01 * std::sin(0.01 * c);
    Ckinen[c] = 0.001;
    Croughness[c] = 0.01;
  }
  for (int f = 1; f <= NoSurfaces; ++f) {
    const double n = std::fabs(Fvec_x[f]);
    Fflux[f] = 1000.0 * 0.5 * Fareas[f] * n + 0.5 * std::sin(0.003 * f) * std::fabs(Fvec_z[f]);
  }
  Roughness = 0.01;
  if (!AllocateSecondOrderArrays()) bench::ChannelGridFailed("no second-neighbour arrays");
  // The reference sweep needs a diagonally dominant system.
  PowerLawCoefficientsActive(1, NoSurfaces);
  for (int c = 1; c <= NoCells; ++c) {
    Cap[c] = Cae[c] + Caw[c] + Can[c] + Cas[c] + Cat[c] + Cab[c] + 1.0;
    Csource[c] = 1e-3;
    Cf[c] = 0.0;
  }
}

int SetThreads(benchmark::State& state) {
  const int threads = (int)state.range(0);
  omp_set_dynamic(0);
  omp_set_num_threads(threads);
  NoThreads = threads;
  return threads;
}

// One chunk runs on the calling thread, as the drivers run "F 206" 0: an
// OpenMP region of one thread would allocate its team on every entry.
template <typename Part>
void OnChunks(int first, int last, int P, Part part) {
  if (P == 1) {
    part(first, last);
    return;
  }
#pragma omp parallel for schedule(static)
  for (int t = 1; t <= P; ++t) {
    int a, b;
    SolverChunk(first, last, P, t, a, b);
    part(a, b);
  }
}

// Times `body` and reports the allocations it made per iteration.
template <typename Body>
void Timed(benchmark::State& state, Body body) {
  const long long before = bench::AllocationCount();
  for (auto _ : state) body();
  bench::ReportAllocations(state, before);
}

void BM_SymmetricSweep(benchmark::State& state) {
  Prepare();
  SetThreads(state);
  Timed(state, [] { GaussSeidelKernel(1, NoCells, 1); });
}

void BM_CoefficientsOneCall(benchmark::State& state) {
  Prepare();
  SetThreads(state);
  Equation = 1;
  Timed(state, [] { PowerLawCoefficientsActive(1, NoSurfaces); });
}

void BM_CoefficientsChunked(benchmark::State& state) {
  Prepare();
  const int P = SetThreads(state);
  Equation = 1;
  Timed(state, [P] {
    PowerLawCoefficientsActiveBegin();
    OnChunks(1, NoSurfaces, P, PowerLawCoefficientsActiveFaces);
    PowerLawCoefficientsActiveFinish(1, NoSurfaces);
  });
}

void BM_WallLawsOneCall(benchmark::State& state) {
  Prepare();
  SetThreads(state);
  Equation = (int)state.range(1);
  Timed(state, [] { WallLaws(1, NoCells); });
}

void BM_WallLawsChunked(benchmark::State& state) {
  Prepare();
  const int P = SetThreads(state);
  Equation = (int)state.range(1);
  Timed(state, [P] {
    WallLawsBegin();
    OnChunks(1, NoCells, P, WallLawsCells);
    WallLawsColumns(1, NoCells);
  });
}

// The equation's second-order flag, for the benchmarks that take a branch by it.
void SetOrder(int flag) {
  Equation = 1;
  SOUFlag[1] = flag;
}

void BM_SecondOrderOneCall(benchmark::State& state) {
  Prepare();
  SetThreads(state);
  SetOrder(1);
  Timed(state, [] { PowerLawCoefficientsActive(1, NoSurfaces); });
  SetOrder(0);
}

void BM_SecondOrderChunked(benchmark::State& state) {
  Prepare();
  const int P = SetThreads(state);
  SetOrder(1);
  Timed(state, [P] {
    PowerLawCoefficientsActiveBegin();
    OnChunks(1, NoSurfaces, P, PowerLawCoefficientsActiveFaces);
    PowerLawCoefficientsActiveFinish(1, NoSurfaces);
  });
  SetOrder(0);
}

// Pass 2 alone, serial in every case: its share of the chunked assembly.
void BM_SecondOrderConvectionPass(benchmark::State& state) {
  Prepare();
  SetThreads(state);
  SetOrder(1);
  Timed(state, [] { SecondOrderConvectionPass(1, NoSurfaces); });
  SetOrder(0);
}

void BM_FixedWeightSOUChunked(benchmark::State& state) {
  Prepare();
  const int P = SetThreads(state);
  SetOrder(1);
  Timed(state, [P] {
    PowerLawCoefficientsSOUBegin();
    OnChunks(1, NoSurfaces, P, PowerLawCoefficientsSOUFaces);
  });
  SetOrder(0);
}

void BM_KVariantChunked(benchmark::State& state) {
  Prepare();
  const int P = SetThreads(state);
  Equation = 5;
  Timed(state, [P] { OnChunks(1, NoSurfaces, P, PowerLawCoefficients); });
}

// Corner codes on every cell of the two side walls' columns: codes 1 and 2
// along the north wall, 9 along the south one, so both passes run.
void BM_SmoothCornerFluxes(benchmark::State& state) {
  Prepare();
  SetThreads(state);
  static const bool marked = [] {
    for (int c = 1; c <= NoCells; ++c) {
      if (Ccelln[c] == 0) Ctrekant[c] = 1 + (c % 2);
      if (Ccells[c] == 0) Ctrekant[c] = 9;
    }
    return true;
  }();
  (void)marked;
  const int mode = CornerMode;
  CornerMode = 9;
  CornerRelaxation = 0.8;
  Timed(state, [] { SmoothCornerFluxes(1, NoCells); });
  CornerMode = mode;
}

}  // namespace

BENCHMARK(BM_SymmetricSweep)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CoefficientsOneCall)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CoefficientsChunked)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WallLawsOneCall)->Args({1, 1})->Args({1, 5})->Args({1, 6})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WallLawsChunked)
    ->Args({1, 1})->Args({8, 1})->Args({1, 5})->Args({8, 5})->Args({1, 6})->Args({8, 6})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_SecondOrderOneCall)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SecondOrderChunked)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SecondOrderConvectionPass)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FixedWeightSOUChunked)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KVariantChunked)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
// Last: it moves fluxes at the walls.
BENCHMARK(BM_SmoothCornerFluxes)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

TELVO_BENCHMARK_MAIN()

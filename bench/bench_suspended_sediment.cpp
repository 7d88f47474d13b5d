// The suspended-sediment step of a time step on the 1,000,000-cell channel
// (one block of 1000 x 100 columns of 10 cells, built by the engine,
// channel_grid.h), two sizes unless named: the lateral face coefficients
// (upwind and second order), the bed-slope load of one size over the 100,000
// columns, the assembly ("F 37" 1, no transport formula), and the solution
// with 5 iterations per step: two sizes with the bed-cell rule (`solver2`)
// and one size with the pick-up (`solver`, split over "F 206" threads).  Only
// the one-size solve runs in parallel; the other routines are serial by
// design and the thread count only shows that nothing depends on it.  The
// counter "allocs" is the number of allocations per iteration after a first
// call (the counting hook of alloc_count.h).
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_suspended_sediment && build-bench/bench/bench_suspended_sediment
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>

#include "bench/alloc_count.h"
#include "bench/bench_main.h"
#include "bench/sediment_channel.h"
#include "flow/face_fluxes.h"
#include "model/model.h"
#include "sediment/bed_slope_load.h"
#include "sediment/sediment_face_coefficients.h"
#include "sediment/suspended_assembly.h"
#include "sediment/suspended_solution.h"

using namespace telvo;

namespace {

void Fail(const char* what) { bench::SedimentChannelFailed("bench_suspended_sediment", what); }

// A flow of 0.5 m/s along the channel with a little cross flow, two sizes
// settling at 0.02 and 0.005 m/s, a bed of two layers on a bed falling 5 %
// across the channel, and turbulence for the bed shear.
void Prepare() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  bench::BuildSedimentChannel("bench_suspended_sediment", "F 33 60 1\n");
  // The second-neighbour rows of the second-order form.
  bool made = true;
  for (auto* a : {&Caee, &Caww, &Cann, &Cass, &Catt, &Cabb}) made = made && a->allocate(MaxCeller);
  if (!made) Fail("no memory for the second-neighbour rows");
  TimeStep = 60.0;
  TimeWeight = 0.0;
  SedimentMode = 1;
  F111Option = 1;
  SedimentIterations = 5;
  ContinuityVariant = 3;
  Equation = 7;
  FallVelocity[1] = 0.02, FallVelocity[2] = 0.005;
  Diameter[1] = 0.002, Diameter[2] = 0.0002;
  CellFirst = 1, CellLast = NoCells;
  SurfStart = 1, SurfEnd = NoSurfaces;
  ColumnStart = 1, ColumnEnd = NoColumns;
  for (int c = 1; c <= NoCells; ++c) {
    Cvelx[c] = 0.5, Cvely[c] = 0.05 * std::sin(0.001 * c);
    Ckinen[c] = 0.005;
    Cgamma[c] = 0.01 * (1.0 + 0.5 * std::sin(0.001 * c));
    Cgammaz[c] = 0.1 * Cgamma[c];
    Cconc[1][c] = 1e-4 * (1.0 + 0.5 * std::sin(0.01 * c));
    Cconc[2][c] = 2e-4;
  }
  FaceFluxes(1, NoSurfaces);
  for (int b = 1; b <= NoColumns; ++b) {
    const int f = Csurfb[Bcell[b]];
    Fvec_y[f] = 0.05 / std::sqrt(1.0025), Fvec_z[f] = 1.0 / std::sqrt(1.0025);
    BSedDistrib[1][0][b] = 0.1;
    BSedDistrib[0][0][b] = 1.0;
    for (int l = 0; l <= 1; ++l) BSedDistrib[l][1][b] = 0.3, BSedDistrib[l][2][b] = 0.7;
    Bconc[1][b] = 2e-4, Bconc[2][b] = 4e-4;
  }
  // The coefficients and sources the solves start from.
  if (!AssembleSuspendedSediment()) Fail("the assembly ended early");
}

void SetThreads(benchmark::State& state) {
  omp_set_dynamic(0);
  omp_set_num_threads((int)state.range(0));
  NoThreads = (int)state.range(0) > 1 ? (int)state.range(0) : 0;
}

template <typename Call>
void Measure(benchmark::State& state, double items, Call call) {
  SetThreads(state);
  bench::MeasureCalls(state, items, call);
}

void BM_SedimentFaceCoefficients(benchmark::State& state) {
  Prepare();
  Measure(state, (double)NoSurfaces, [] {
    SOUFlag[7] = 0;
    SedimentFaceCoefficients(1, NoSurfaces);
  });
}

void BM_SedimentFaceCoefficientsSecondOrder(benchmark::State& state) {
  Prepare();
  Measure(state, (double)NoSurfaces, [] {
    SOUFlag[7] = 1;
    SedimentFaceCoefficients(1, NoSurfaces);
    SOUFlag[7] = 0;
  });
}

void BM_BedSlopeLoad(benchmark::State& state) {
  Prepare();
  Measure(state, (double)NoColumns, [] { BedSlopeLoad(1); });
}

void BM_AssembleTwoSizes(benchmark::State& state) {
  Prepare();
  Measure(state, (double)NoCells, [] { AssembleSuspendedSediment(); });
}

void BM_SolveTwoSizesBedCell(benchmark::State& state) {
  Prepare();
  Measure(state, (double)NoCells, [] {
    for (int s = 1; s <= 2; ++s)
      for (int c = 1; c <= NoCells; ++c) Cconc[s][c] = Cconc_old[s][c];
    SolveSuspendedSediment();
  });
}

void BM_SolveOneSizePickUp(benchmark::State& state) {
  Prepare();
  Measure(state, (double)NoCells, [] {
    NoSizes = 1;
    SedimentMode = 2;
    for (int c = 1; c <= NoCells; ++c) {
      Cap[c] = CapSize[1][c];
      Csource[c] = CsourceSize[1][c];
      Cat[c] = CatSize[1][c];
      Cab[c] = CabSize[1][c];
      Cconc[1][c] = Cconc_old[1][c];
    }
    SolveSuspendedSediment();
    NoSizes = 2;
    SedimentMode = 1;
  });
}

BENCHMARK(BM_SedimentFaceCoefficients)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SedimentFaceCoefficientsSecondOrder)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BedSlopeLoad)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AssembleTwoSizes)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SolveTwoSizesBedCell)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SolveOneSizePickUp)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

TELVO_BENCHMARK_MAIN()

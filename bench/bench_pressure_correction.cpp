// The pressure-correction pass of one inner iteration without the solve, on
// the 1,000,000-cell channel built by the engine (bench/channel_grid.h):
// face fluxes, coefficients, source, central coefficient, residual and the
// correction of fluxes, velocities and pressure; each step alone and the
// whole pass, on one thread (the serial calls) and in 8 chunks as the
// driver's parallel regions call them (range parts per chunk from an OpenMP
// loop, then the finishing parts; `pressure_coeff` forks its own region of
// "F 206" threads, `pressure_fluxes` runs on the calling thread).
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_pressure_correction
//   build-bench/bench/bench_pressure_correction
#include <benchmark/benchmark.h>
#include <omp.h>

#include "bench/alloc_count.h"
#include "bench/bench_main.h"
#include "bench/channel_grid.h"
#include "flow/correct_pressure_velocity.h"
#include "flow/face_fluxes.h"
#include "flow/pressure_coeff.h"
#include "flow/pressure_fluxes.h"
#include "flow/residual.h"
#include "model/model.h"
#include "solvers/solvers.h"

using namespace telvo;

namespace {

void RunPass(int P);

void SetUp() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  bench::BuildChannelGrid();
  SurfStart = 1;
  SurfEnd = NoSurfaces;
  RelaxU = 0.5;
  RelaxUInverse = 2.0;
  RelaxP = 0.2;
  for (int e = 1; e <= 6; ++e) ResidualRef[e] = 5010;
  for (int c = 1; c <= NoCells; ++c) {
    Cvelx[c] = 0.5 + 1e-3 * (c % 7);
    Cvely[c] = 1e-3 * (c % 5);
    Cvelz[c] = 1e-4 * (c % 3);
    Pres[c] = 9810 * (1.0 - Czcenter[c]) - 0.981 * Cxcenter[c];
    CinvAp[c] = 1e-3;
    Cf[c] = 1e-2 * (c % 11);
  }
  // The first pass touches the coefficient arrays' pages for the first time.
  RunPass(1);
}

template <typename Range>
void InChunks(int P, int first, int last, Range range) {
#pragma omp parallel for schedule(static) num_threads(P)
  for (int t = 1; t <= P; ++t) {
    int a, b;
    SolverChunk(first, last, P, t, a, b);
    range(a, b);
  }
}

void Fluxes(int P) {
  if (P == 1) {
    FaceFluxes(SurfStart, SurfEnd);
    return;
  }
  InChunks(P, SurfStart, SurfEnd, FaceFluxesRange);
  FaceFluxesFinish(SurfStart, SurfEnd);
}

void Coefficients(int P) {
  NoThreads = P == 1 ? 0 : P;
  pressure_coeff();
}

void CentreAndResidual(int P) {
  auto centre = [](int a, int b) {
    for (int c = a; c <= b; ++c) Cap[c] = Can[c] + Cas[c] + Cae[c] + Caw[c] + Cat[c] + Cab[c];
  };
  Equation = 4;
  if (P == 1) {
    centre(CellFirst, CellLast);
    MaxResidual[4] = 0.0;
    ComputeResidual(CellFirst, CellLast);
    return;
  }
  double sum = 0.0;
#pragma omp parallel for schedule(static) num_threads(P) reduction(+ : sum)
  for (int t = 1; t <= P; ++t) {
    int a, b;
    SolverChunk(CellFirst, CellLast, P, t, a, b);
    centre(a, b);
    sum += ComputeResidualRegion(a, b);
  }
  MaxResidual[4] = sum;
}

void Correction(int P) {
  if (P == 1) {
    CorrectPressureVelocity(1, SurfStart, SurfEnd, CellFirst, CellLast);
    return;
  }
#pragma omp parallel for schedule(static) num_threads(P)
  for (int t = 1; t <= P; ++t) {
    int a, b, c, d;
    SolverChunk(SurfStart, SurfEnd, P, t, a, b);
    SolverChunk(CellFirst, CellLast, P, t, c, d);
    CorrectPressureVelocityRange(1, a, b, c, d);
  }
  CorrectPressureVelocityFinish(CellFirst, CellLast);
}

void RunPass(int P) {
  Fluxes(P);
  Coefficients(P);
  pressure_fluxes();
  CentreAndResidual(P);
  Correction(P);
}

enum Step { kFluxes, kCoefficients, kSource, kResidual, kCorrection, kPass };

void BM_PressureCorrection(benchmark::State& state) {
  SetUp();
  const int step = (int)state.range(0), P = (int)state.range(1);
  omp_set_dynamic(0);
  const long long before = bench::AllocationCount();
  for (auto _ : state) {
    switch (step) {
      case kFluxes: Fluxes(P); break;
      case kCoefficients: Coefficients(P); break;
      case kSource: pressure_fluxes(); break;
      case kResidual: CentreAndResidual(P); break;
      case kCorrection: Correction(P); break;
      case kPass: RunPass(P); break;
    }
    benchmark::ClobberMemory();
  }
  bench::ReportAllocations(state, before);
  state.counters["cells/s"] = benchmark::Counter((double)NoCells, benchmark::Counter::kIsIterationInvariantRate);
}

// Reference: 16 streams of 8 bytes per cell read and one written (136 bytes
// per cell, about an eighth of what the pass moves): the bandwidth at the
// time of the run.
void BM_StreamReference(benchmark::State& state) {
  SetUp();
  const int P = (int)state.range(0);
  const Array1<double>* in[] = {&Pres,  &Czcenter, &Cxcenter, &Cycenter, &Ckdist, &Cidist, &Cjdist, &Volume,
                                &Cvelx, &Cvely,    &Cvelz,    &CinvAp,   &Cf,     &Careax, &Careay, &Careaz};
  constexpr int N = sizeof in / sizeof in[0];
  const double* p[N];
  for (int k = 0; k < N; ++k) p[k] = in[k]->data();
  double* s = Csource.data();
  const int n = NoCells;
  for (auto _ : state) {
#pragma omp parallel for schedule(static) num_threads(P)
    for (int c = 1; c <= n; ++c) {
      double sum = 0.0;
      for (int k = 0; k < N; ++k) sum += p[k][c];
      s[c] = 1e-9 * sum;
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed((int64_t)state.iterations() * n * (8 * N + 8));
}

}  // namespace

BENCHMARK(BM_StreamReference)->ArgName("threads")->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PressureCorrection)
    ->ArgNames({"step", "threads"})
    ->ArgsProduct({{kFluxes, kCoefficients, kSource, kResidual, kCorrection, kPass}, {1, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

TELVO_BENCHMARK_MAIN()

// The timing of the multi-block and multi-level drivers, shared by their
// two benchmark programs (the bundled channel and the 1,000,000-cell
// channel).  A run of `WaterSolveMB` is `MBIterations` outer iterations from
// rest; "sec_per_iter" is the mean of iterations 2 to the last, "allocs"
// the allocations in them (they must stay 0).  A run of
// `WaterSolveMultiLevel` ("F 152" 2) is two outer iterations from rest;
// "sec_per_iter" is half its time, "level_iters" the `WaterSolve`
// iterations of all its level solves and "sec_per_level_iter" the mean of
// one.  With `LevelIterations` above 0 every level solve is cut after that
// many iterations (the residual references are raised, so that the next
// one converges).  The argument is "F 206".  Include this header in one
// source file of a program: it brings the counting allocation hook.
#pragma once

#include <benchmark/benchmark.h>
#include <omp.h>

#include "bench/alloc_count.h"
#include "flow/water_solve.h"
#include "flow/water_solve_mb.h"
#include "flow/water_solve_multilevel.h"
#include "model/model.h"

namespace telvo::bench {

constexpr int MBIterations = 6;
inline int LevelIterations = 0;

inline double MBEnd[MBIterations + 1];
inline long long MBNewFirst = 0, MBNewLast = 0;

inline void SetThreads(int threads) {
  omp_set_dynamic(0);
  omp_set_num_threads(threads);
  NoThreads = threads;
}

inline void RunMB(benchmark::State& state) {
  SetThreads((int)state.range(0));
  const int levels = NoGridLevels;
  NoGridLevels = 0;
  Hydrostatic = 1;
  iterGlobalMax = MBIterations;
  WaterSolveMBOuterHook = [] {
    MBEnd[Iter] = omp_get_wtime();
    if (Iter == 1) MBNewFirst = AllocationCount();
    if (Iter == MBIterations) MBNewLast = AllocationCount();
  };
  for (auto _ : state) {
    ArraysReady = 0;
    WaterSolveMB();
  }
  WaterSolveMBOuterHook = nullptr;
  NoGridLevels = levels;
  if (ErrorFlag == 1) state.SkipWithError("the flow run failed, see boogie");
  state.counters["sec_per_iter"] = (MBEnd[MBIterations] - MBEnd[1]) / (MBIterations - 1);
  state.counters["allocs"] = (double)(MBNewLast - MBNewFirst);
}

inline int LevelCount = 0, LevelCallIters = 0;

inline void RunMultiLevel(benchmark::State& state) {
  SetThreads((int)state.range(0));
  NoGridLevels = 2;
  Hydrostatic = 0;
  iterGlobalMax = 2;
  WaterSolveOuterHook = [] {
    ++LevelCount;
    if (LevelIterations > 0 && ++LevelCallIters >= LevelIterations) {
      LevelCallIters = 0;
      for (int e = 1; e <= 6; ++e) ResidualRef[e] = 1e30;
    }
  };
  double seconds = 0.0;
  for (auto _ : state) {
    ArraysReady = 0;
    LevelCount = LevelCallIters = 0;
    const double start = omp_get_wtime();
    WaterSolveMultiLevel();
    seconds = omp_get_wtime() - start;
  }
  WaterSolveOuterHook = nullptr;
  if (ErrorFlag == 1) state.SkipWithError("the flow run failed, see boogie");
  state.counters["sec_per_iter"] = seconds / 2;
  state.counters["level_iters"] = LevelCount;
  state.counters["sec_per_level_iter"] = seconds / (LevelCount > 0 ? LevelCount : 1);
}

// The case of the program: builds its grid once.
void PrepareCase();

inline void BM_WaterSolveMB(benchmark::State& state) {
  PrepareCase();
  RunMB(state);
}

inline void BM_WaterSolveMultiLevel(benchmark::State& state) {
  PrepareCase();
  RunMultiLevel(state);
}

// The multi-level runs strip the depth-averaged block: they come last.
BENCHMARK(BM_WaterSolveMB)->Arg(1)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_WaterSolveMultiLevel)->Arg(1)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace telvo::bench

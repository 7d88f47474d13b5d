// The flow benchmarks' case: the channel of channel_grid.h with the bundled
// example's settings (Strickler 50, relaxation 0.5 and 0.2, block
// correction before every pressure-correction solve, the clock of "F 1" P),
// "K 1" outer iterations, and groups of 100,000 l/s in through the west end
// and out through the east end.  Built once per process.
#pragma once

#include <omp.h>

#include <cstdio>
#include <string>

#include "bench/channel_grid.h"
#include "bench/channel_groups.h"
#include "flow/water_solve.h"
#include "grid/interpolate_boundary.h"
#include "grid/interpolate_variables.h"
#include "model/model.h"

namespace telvo::bench {

// `extraControl` adds data sets (such as "F 170 1").
inline void PrepareChannelFlow(int iterations, const std::string& extraControl = "") {
  static bool done = false;
  if (done) return;
  done = true;
  char k1[32];
  std::snprintf(k1, sizeof k1, "K 1 %d 50000\n", iterations);
  BuildChannelGrid(std::string("W 1 50.0 1.0 1.0\nK 3 0.5 0.5 0.5 0.2 0.5 0.5\nK 5 0 0 0 1 0 0\nF 1 P\n") + k1 +
                   extraControl);
  // 100,000 l/s: 0.5 m/s through the 200 m x 1 m section.
  FillChannelGroup(1, 1, GridX[1][2], 100000.0);
  FillChannelGroup(2, 0, GridX[NI + 1][2], 100000.0);
  InterpolateBoundary();
}

// A row's thread count ("F 206"; 0 runs the serial forms on one thread) and
// the whole cell and face ranges, as a driver sets them before its regions.
inline void UseThreadsOnWholeGrid(int threads) {
  omp_set_dynamic(0);
  omp_set_num_threads(threads > 0 ? threads : 1);
  NoThreads = threads;
  CellFirst = 1;
  CellLast = NoCells;
  SurfStart = 1;
  SurfEnd = NoSurfaces;
}

// The surface benchmarks' start: the flow under a fixed surface computed
// first, then `method` ("F 36") switched on with its column maps made.
inline void FlowUnderFixedSurfaceThen(int method) {
  SurfaceAlgorithm = 0;
  InterpolateVariables();
  ArraysReady = 0;
  WaterSolve();
  SurfaceAlgorithm = method;
  InterpolateVariables();
}

// Wall-clock seconds of one call.
template <typename Fn>
double Seconds(Fn fn) {
  const double t0 = omp_get_wtime();
  fn();
  return omp_get_wtime() - t0;
}

}  // namespace telvo::bench

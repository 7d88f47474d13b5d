// The multi-block and multi-level drivers on the 1,000,000-cell channel
// (channel_grid.h) with groups of 100,000 l/s, relaxation 0.5 and 0.2;
// the depth-averaged block (100,000 cells) is added after the build, and the
// level cells by the multi-level driver itself.  The level solves are cut
// after 3 iterations each (flow_drivers.h).
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_flow_drivers && build-bench/bench/bench_flow_drivers
#include "bench/flow_drivers.h"

#include "bench/bench_main.h"
#include "bench/channel_grid.h"
#include "bench/channel_groups.h"
#include "grid/hydrostatic_block.h"
#include "grid/interpolate_boundary.h"
#include "grid/metric.h"

using namespace telvo;

void bench::PrepareCase() {
  static bool done = false;
  if (done) return;
  done = true;
  // Room for the depth-averaged block and the level cells; "F 152" at the
  // allocation gives the level arrays.
  bench::BuildChannelGrid(
      "W 1 50.0 1.0 1.0\nK 3 0.5 0.5 0.5 0.2 0.5 0.5\nK 5 0 0 0 1 0 0\nF 152 2\n"
      "F 65 1300000 4200000 1400000 10000 1000\n");
  bench::FillChannelGroup(1, 1, GridX[1][2], 100000.0);
  bench::FillChannelGroup(2, 0, GridX[bench::NI + 1][2], 100000.0);
  if (BuildHydrostaticBlock() != 0) bench::ChannelGridFailed("the depth-averaged block does not fit");
  metric();
  InterpolateBoundary();
  bench::LevelIterations = 3;
}

TELVO_BENCHMARK_MAIN()

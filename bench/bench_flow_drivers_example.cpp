// The multi-block and multi-level drivers on the bundled channel
// (examples/channel, 2500 cells, 250 more in its depth-averaged block), read
// from its grid file and rebuilt as run letters "UY" do, with relaxation 0.5
// and 0.2.  The level solves run in full (flow_drivers.h).
//
//   cmake --build build-bench --target bench_flow_drivers_example && build-bench/bench/bench_flow_drivers_example
#include "bench/bench_main.h"
#include "bench/example_channel.h"
#include "bench/flow_drivers.h"

using namespace telvo;

void bench::PrepareCase() { LoadExampleChannel("F 2 U\nF 68 1\nF 152 2\nK 3 0.5 0.5 0.5 0.2 0.5 0.5\n"); }

TELVO_BENCHMARK_MAIN()

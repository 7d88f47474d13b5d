// The sources of one water-quality constituent on the 1,000,000-cell channel
// (one block of 1000 x 100 columns of 10 cells, built by the engine,
// channel_grid.h): one ConstituentSources call with one "Q" record of every
// code that acts on every cell (the reactions, the light field, growth, loss
// and fixing, the vertical transfers and migrations), five constituents, a
// time step of 60 s.  The routine is serial by design; the thread count
// only shows that nothing depends on it.  The counter "allocs" is the number
// of allocations per call after a first one (alloc_count.h).
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_constituent_sources && build-bench/bench/bench_constituent_sources
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>
#include <initializer_list>

#include "bench/alloc_count.h"
#include "bench/bench_main.h"
#include "bench/channel_grid.h"
#include "model/model.h"
#include "wq/constituent_sources.h"
#include "wq/wq_terms.h"

using namespace telvo;

namespace {

void Add(int code, std::initializer_list<int> ints, std::initializer_list<double> reals) {
  QRecords[NoQ++] = MakeQRecord(code, 0, ints, reals);
}

void Prepare() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  bench::BuildChannelGrid("F 50 5\nF 33 60 2\n");
  TimeStep = 60.0;
  InnerIterMax = 2;
  NoTimeiRows = 1;
  TimeiTimes[0] = 0.0;
  TimeiWq[0] = 250.0;
  for (int c = 1; c <= NoCells; ++c) {
    Cwq[0][c] = 1.0 + 0.1 * std::sin(0.001 * c);
    Cwq[1][c] = 0.5;
    Cwq[2][c] = 0.25;
    Cwq[3][c] = 4.0;
    Cwq[4][c] = 100.0;
    Ckinen[c] = 0.005;
    Cgamma[c] = 0.01;
  }
  NoQ = 0;
  // Every cell: reactions.
  Add(1, {}, {0.001});
  Add(2, {1}, {0.001});
  Add(3, {1, 2}, {0.1});
  Add(4, {1, 2}, {0.1, 0});
  Add(5, {}, {1});
  Add(120, {1}, {0.2, 0.5});
  Add(121, {1}, {0.1, 1.07});
  Add(122, {1}, {0.1, 1.07});
  Add(230, {1, 2}, {0.2, 0.5, 0.75});
  Add(340, {1, 2, 3}, {0.2, 0.5, 0.75, 39.75});
  Add(113, {1}, {400});
  // Light field and growth.
  Add(6100, {2, 1, 2}, {0.2, 0.4, 0.4, 0.1});
  Add(152, {1}, {0.5, 2, 50, 0, 10});
  Add(162, {1}, {0.2, 0.4, 2, 50, 0, 10});
  Add(42, {}, {0.05, 0.4, 2, 50});
  Add(281, {1, 2}, {0.05, 0.4, 2, 50, 1, 0.5, 0.5, 1.07});
  Add(291, {1, 2}, {0.2, 0.4, 2, 50, 1, 0.5, 0.5, 1.07, 0.5});
  Add(272, {1, 2}, {0.2, 0.4, 2, 50, 0.5, 0, 10});
  Add(361, {4, 2, 3}, {0.5, 50, 1, 0.5, 0.5, 1.07});
  Add(252, {4, 2}, {0.5, 50, 1, 0.5, 1.07});
  Add(371, {4, 2}, {2, 50, 1, 0.5, 0.5, 1.07, 0.5});
  Add(261, {4}, {2, 50, 1, 8, 1.07, 0.5});
  Add(151, {1}, {0.5, 0.001, 0, 0, 50});
  Add(161, {1}, {0.2, 0.4, 0.001, 0, 0, 50});
  Add(282, {1, 2}, {0.2, 0.4, 0.001, 0.01, 0, 50, 0.7, 1.5});
  Add(132, {1}, {0.2, 0.4, 400});
  Add(133, {1}, {0.2, 0.4, 400});
  // Vertical transfer and migration.
  Add(11, {}, {-1e-4});
  Add(123, {1}, {1e-4, 2.0});
  Add(221, {1, 2}, {1e-4, 1.0});
  Add(131, {1}, {1e-5, 1.0, 20.0});
  Add(81, {}, {0, 0.5, 0.001, 0, 0, 50, 1e-4, 1});
  Add(51, {}, {0, 0.5, 95, 1e-3, 10});
  Equation = 8;
}

void BM_ConstituentSources(benchmark::State& state) {
  Prepare();
  omp_set_dynamic(0);
  omp_set_num_threads((int)state.range(0));
  NoThreads = (int)state.range(0) > 1 ? (int)state.range(0) : 0;
  bench::MeasureCalls(state, (double)NoCells, [] {
    for (int c = 1; c <= NoCells; ++c) Cap[c] = Csource[c] = 0.0;
    ConstituentSources();
  });
}

BENCHMARK(BM_ConstituentSources)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

TELVO_BENCHMARK_MAIN()

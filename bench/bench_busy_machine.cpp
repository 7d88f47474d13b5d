// Threads on a busy machine: 60 steady iterations of the main water-flow
// driver from rest, on one thread and on eight ("F 206"), on the machine as
// it is and beside eight busy loops (processes spinning `while :; do :;
// done`, which the benchmark starts for the row and ends after it).  The
// grid is the bundled channel (examples/channel, 2500 cells); with
// TELVO_BENCH_CELLS=n (1000 or more) a channel of 100 columns along x and n
// / 1000 across, of 10 cells each (100,000 cells: 200 m by 200 m), with
// 0.5 m/s, built by the engine (channel_grid.h).  Counters:
// "seconds" for the 60 iterations, "load" the 1-minute load average before
// the row (its loops not yet started), "cores" the machine's.  Every row
// prints a checksum of the computed fields: one "F 206" gives one checksum,
// whatever the load.
//
//   cmake --build build-bench --target bench_busy_machine
//   build-bench/bench/bench_busy_machine --benchmark_repetitions=3
//   TELVO_BENCH_CELLS=100000 build-bench/bench/bench_busy_machine
#include <benchmark/benchmark.h>
#include <omp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/bench_main.h"
#include "bench/channel_grid.h"
#include "bench/channel_groups.h"
#include "bench/example_channel.h"
#include "flow/water_solve.h"
#include "grid/interpolate_boundary.h"
#include "model/model.h"

using namespace telvo;

namespace {

constexpr int Iterations = 60;

void PrepareGrid() {
  static bool done = false;
  if (done) return;
  done = true;
  char k1[32];
  std::snprintf(k1, sizeof k1, "K 1 %d 50000\n", Iterations);
  const char* cells = std::getenv("TELVO_BENCH_CELLS");
  const int across = cells ? std::atoi(cells) / (100 * bench::NK) : 0;
  if (across < 1) {
    bench::LoadExampleChannel(k1);
    return;
  }
  bench::BuildChannelGrid(std::string("W 1 50.0 1.0 1.0\nK 3 0.5 0.5 0.5 0.2 0.5 0.5\nK 5 0 0 0 1 0 0\n") + k1, 100,
                          across);
  // 0.5 m/s through the section of 2 m x 1 m per column.
  const double discharge = 1000.0 * across;
  bench::FillChannelGroup(1, 1, GridX[1][2], discharge, across);
  bench::FillChannelGroup(2, 0, GridX[100 + 1][2], discharge, across);
  InterpolateBoundary();
}

// `count` processes that spin until they are ended.
std::vector<pid_t> StartBusyLoops(int count) {
  std::vector<pid_t> pids;
  for (int k = 0; k < count; ++k) {
    const pid_t pid = fork();
    if (pid == 0) {
      execl("/bin/sh", "sh", "-c", "while :; do :; done", (char*)nullptr);
      _exit(127);
    }
    if (pid > 0) pids.push_back(pid);
  }
  return pids;
}

void EndBusyLoops(const std::vector<pid_t>& pids) {
  for (pid_t pid : pids) kill(pid, SIGKILL);
  for (pid_t pid : pids) waitpid(pid, nullptr, 0);
}

double LoadAverage() {
  double load = -1.0;
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = -1.0;
    std::fclose(f);
  }
  return load;
}

// FNV-1a over the bits of the computed fields.
unsigned long long Checksum() {
  unsigned long long h = 1469598103934665603ULL;
  for (const Array1<double>* a : {&Cvelx, &Cvely, &Cvelz, &Pres, &Ckinen, &Cepsilon})
    for (int c = 1; c <= NoCells; ++c) {
      unsigned long long bits;
      std::memcpy(&bits, &(*a)[c], sizeof bits);
      for (int b = 0; b < 8; ++b) h = (h ^ ((bits >> (8 * b)) & 0xff)) * 1099511628211ULL;
    }
  return h;
}

void BM_BusyMachine(benchmark::State& state) {
  PrepareGrid();
  const int threads = (int)state.range(0), busy = (int)state.range(1);
  omp_set_dynamic(0);
  omp_set_num_threads(threads > 0 ? threads : 1);
  NoThreads = threads;
  const double load = LoadAverage();
  const std::vector<pid_t> loops = StartBusyLoops(busy);
  double seconds = 0.0;
  for (auto _ : state) {
    // Every run starts from rest.
    ArraysReady = 0;
    FluxRefresh = 0;
    const double start = omp_get_wtime();
    WaterSolve();
    seconds = omp_get_wtime() - start;
  }
  EndBusyLoops(loops);
  if (ErrorFlag == 1) state.SkipWithError("the flow run failed, see boogie");
  state.counters["seconds"] = seconds;
  state.counters["load"] = load;
  state.counters["cores"] = (double)sysconf(_SC_NPROCESSORS_ONLN);
  std::printf("%d cells, F 206 %d, %d busy loops: %d iterations, checksum %016llx\n", NoCells, threads, busy, Iter,
              Checksum());
}

BENCHMARK(BM_BusyMachine)
    ->ArgNames({"threads", "busy"})
    ->Args({1, 0})
    ->Args({8, 0})
    ->Args({1, 8})
    ->Args({8, 8})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

TELVO_BENCHMARK_MAIN()

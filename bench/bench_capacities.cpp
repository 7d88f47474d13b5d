// One rebuild of the cell list (Unstructure) of the bundled channel
// (examples/channel, 2500 cells) with the default capacities of "F 65", or
// with those of TELVO_BENCH_F65 (e.g. "20000000 80000 50000 10000 1000"):
// the clears before a build cover what the grid uses, so the time does not
// grow with the capacities.  Capacities are made once per process, hence the
// environment variable rather than a benchmark argument.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_capacities && build-bench/bench/bench_capacities
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/bench_main.h"
#include "control/kread.h"
#include "files/unstruc.h"
#include "grid/unstructure.h"
#include "model/alloc.h"
#include "model/model.h"

using namespace telvo;

namespace {

[[noreturn]] void Failed(const char* what) {
  std::fprintf(stderr, "bench capacities: %s\n", what);
  std::exit(1);
}

void CopyChannelFile(const char* name, const std::string& extra = "") {
  std::ifstream in(std::string(TELVO2_SOURCE_DIR) + "/examples/channel/" + name, std::ios::binary);
  if (!in) Failed("cannot read examples/channel");
  std::ostringstream s;
  s << in.rdbuf() << extra;
  std::ofstream(name, std::ios::binary) << s.str();
}

// The channel read as run letter U reads it, in a scratch folder.
void StartChannel() {
  static bool started = false;
  if (started) return;
  started = true;
  char dir[] = "/tmp/telvo2-bench-capacities-XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) Failed("no scratch folder");
  static const std::string scratch = dir;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
  });
  const char* f65 = std::getenv("TELVO_BENCH_F65");
  CopyChannelFile("control", f65 ? std::string("F 65 ") + f65 + "\n" : "");
  CopyChannelFile("unstruc");
  CopyChannelFile("koordina");
  kread();
  InitDoneFlag = 1;
  if (!EnsureUnstructuredArrays()) Failed("allocation failed");
  if (ReadUnstrucFile() != 0) Failed("cannot read the channel's grid file");
  // A running computation: no first log line per build.
  stime = 1.0;
  PrintLetter = 0;
}

void BM_RebuildChannel(benchmark::State& state) {
  StartChannel();
  for (auto _ : state)
    if (Unstructure() != 1) state.SkipWithError("the build failed");
  state.counters["cells"] = NoCells;
  state.counters["MaxCeller"] = MaxCeller;
}

BENCHMARK(BM_RebuildChannel)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

TELVO_BENCHMARK_MAIN()

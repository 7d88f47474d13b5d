// The multi-block and multi-level drivers on the bundled channel
// (examples/channel, 2500 cells, 250 more in its depth-averaged block), read
// from its grid file and rebuilt as run letters "UY" do, with relaxation 0.5
// and 0.2.  The level solves run in full (flow_drivers.h).
//
//   cmake --build build-bench --target bench_flow_drivers_example && build-bench/bench/bench_flow_drivers_example
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bench/bench_main.h"
#include "bench/flow_drivers.h"
#include "control/kread.h"
#include "files/unstruc.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/alloc.h"

using namespace telvo;

namespace {

[[noreturn]] void Failed(const char* what) {
  std::fprintf(stderr, "bench example: %s\n", what);
  std::exit(1);
}

}  // namespace

void bench::PrepareCase() {
  static bool done = false;
  if (done) return;
  done = true;
  char dir[] = "/tmp/telvo2-bench-XXXXXX";
  if (!mkdtemp(dir)) Failed("no scratch folder");
  const std::filesystem::path scratch(dir), source = std::filesystem::path(TELVO2_SOURCE_DIR) / "examples/channel";
  for (const char* f : {"control", "unstruc", "koordina"}) std::filesystem::copy_file(source / f, scratch / f);
  {
    std::ofstream control(scratch / "control", std::ios::app);
    control << "F 2 U\nF 68 1\nF 152 2\nK 3 0.5 0.5 0.5 0.2 0.5 0.5\n";
  }
  if (chdir(dir) != 0) Failed("cannot enter the scratch folder");
  kread();
  InitDoneFlag = 1;
  if (!EnsureUnstructuredArrays()) Failed("allocation failed");
  if (ReadUnstrucFile() != 0) Failed("cannot read unstruc");
  if (Unstructure() != 1) Failed("Unstructure failed, see boogie");
  metric();
}

TELVO_BENCHMARK_MAIN()

// The bundled channel (examples/channel: 50 x 5 columns of 10 cells, 2500
// cells) for the benchmarks: its files copied into a scratch folder, which
// becomes the working folder, `extraControl` appended to its control file,
// then read and built as run letters "UY" do.  Once per process.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "control/kread.h"
#include "files/unstruc.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/alloc.h"
#include "model/model.h"

namespace telvo::bench {

inline void LoadExampleChannel(const std::string& extraControl) {
  static bool done = false;
  if (done) return;
  done = true;
  auto failed = [](const char* what) {
    std::fprintf(stderr, "bench example: %s\n", what);
    std::exit(1);
  };
  char dir[] = "/tmp/telvo2-bench-XXXXXX";
  if (!mkdtemp(dir)) failed("no scratch folder");
  const std::filesystem::path scratch(dir), source = std::filesystem::path(TELVO2_SOURCE_DIR) / "examples/channel";
  for (const char* f : {"control", "unstruc", "koordina"}) std::filesystem::copy_file(source / f, scratch / f);
  {
    std::ofstream control(scratch / "control", std::ios::app);
    control << extraControl;
  }
  if (chdir(dir) != 0) failed("cannot enter the scratch folder");
  kread();
  InitDoneFlag = 1;
  if (!EnsureUnstructuredArrays()) failed("allocation failed");
  if (ReadUnstrucFile() != 0) failed("cannot read unstruc");
  if (Unstructure() != 1) failed("Unstructure failed, see boogie");
  metric();
}

}  // namespace telvo::bench

// The benchmarks' channel as the engine itself builds it, for the flow
// benchmarks: one block of NI x NJ columns of 2 m x 2 m (2000 m by 200 m;
// another ni x nj where a benchmark asks for it),
// flat bed at 0, surface at 1 m, NK layers of 0.1 m, read from a control
// file, allocated, built by `Unstructure` and measured by `metric`, with
// every array of a run.  The builder numbers the columns j outer, i inner
// (not as `ChannelCell`), each from its bottom cell up.  The engine's files
// (`control`, `boogie`) go to a scratch folder, which becomes the working
// folder.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/channel_case.h"
#include "control/kread.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/alloc.h"
#include "model/model.h"

namespace telvo::bench {

[[noreturn]] inline void ChannelGridFailed(const char* what) {
  std::fprintf(stderr, "bench channel: %s\n", what);
  std::exit(1);
}

// `extraControl` adds data sets to the channel's control file (settings that
// decide which arrays exist, such as "F 114 20").  Builds once per process.
inline void BuildChannelGrid(const std::string& extraControl = "", int ni = NI, int nj = NJ) {
  static bool built = false;
  if (built) return;
  built = true;

  static const std::filesystem::path scratch = [] {
    char dir[] = "/tmp/telvo2-bench-XXXXXX";
    if (!mkdtemp(dir)) ChannelGridFailed("no scratch folder");
    return std::filesystem::path(dir);
  }();
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
  });
  if (chdir(scratch.c_str()) != 0) ChannelGridFailed("cannot enter the scratch folder");

  // Capacities with room for the cells, faces and corner points of the block.
  char control[512];
  std::snprintf(control, sizeof control,
                "T benchmark channel\nG 1 %d %d %d 1\nG 3 0.0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0\n"
                "F 65 %d %d %d 10000 1000\n",
                ni + 2, nj + 2, NK + 1, ni * nj * NK + 100000, 3 * (ni + 1) * (nj + 1) * (NK + 1) + 100000,
                (ni + 1) * (nj + 1) * (NK + 1) + 100000);
  if (FILE* f = std::fopen("control", "w")) {
    std::fputs(control, f);
    std::fputs(extraControl.c_str(), f);
    std::fclose(f);
  } else {
    ChannelGridFailed("cannot write control");
  }
  kread();
  InitDoneFlag = 1;
  if (!EnsureUnstructuredArrays()) ChannelGridFailed("allocation failed");

  // The block and its grid points, levels spread evenly from bed to surface.
  NoBlocks = 1;
  BlockRecord& r = Blocks[1];
  r = BlockRecord{};
  r.IFirst = 2;
  r.ILast = ni + 1;
  r.JFirst = 2;
  r.JLast = nj + 1;
  r.FixedLevels = 1;
  r.Type = 0;
  r.Visible = 1;
  r.Mark1 = 1;
  r.Mark2 = 0;
  r.Mark3 = 1;
  r.NoLevels = NK + 1;
  for (int i = 1; i <= ni + 1; ++i)
    for (int j = 1; j <= nj + 1; ++j) {
      GridX[i][j] = 2.0 * (i - 1);
      GridY[i][j] = 2.0 * (j - 1);
      for (int k = 1; k <= NK + 1; ++k) GridZ[i][j][k] = (double)(k - 1) / NK;
      GridZ[i][j][NK + 2] = GridZ[i][j][NK + 1];
      GridPointValues[0][i][j] = 0.0;
    }
  if (Unstructure() != 1) ChannelGridFailed("Unstructure failed, see boogie");
  if (NoCells != ni * nj * NK) ChannelGridFailed("the cell list does not hold the channel's cells");
  metric();
  CellFirst = 1;
  CellLast = NoCells;
}

}  // namespace telvo::bench

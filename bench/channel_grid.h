// The benchmarks' channel (channel_case.h) built the way a run builds it:
// grid points of one block of NI x NJ columns of 1 m x 1 m, 1 m deep with
// NK layers, the cell list made by Unstructure and the geometry by metric,
// after a start-up on a control file of its own in a scratch folder (every
// array allocated as in a run).  False when something failed.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/channel_case.h"
#include "control/kread.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/alloc.h"
#include "model/model.h"

namespace telvo::bench {

inline bool BuildChannelGrid() {
  namespace fs = std::filesystem;
  char folder[] = "/tmp/telvo-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) return false;
  // Cells, faces and points with room to spare.
  const long cells = (long)NI * NJ * NK;
  FILE* f = std::fopen("control", "w");
  if (f == nullptr) return false;
  std::fprintf(f, "T benchmark channel\nG 1 %d %d %d 1\nG 3", NI + 2, NJ + 2, NK + 1);
  for (int k = 0; k <= NK; ++k) std::fprintf(f, " %g", (double)k / NK);
  std::fprintf(f, "\nF 65 %ld %ld %ld 2 10\n", cells + 10, 4 * cells, 2 * cells);
  std::fclose(f);
  kread();
  InitDoneFlag = 1;
  bool built = AllocateUnstructuredArrays() > 0;
  if (built) {
    BlockRecord& b = Blocks[1];
    b = BlockRecord{};
    b.IFirst = 2;
    b.ILast = NI + 1;
    b.JFirst = 2;
    b.JLast = NJ + 1;
    b.FixedLevels = 1;
    b.Visible = 1;
    b.Mark1 = 1;
    b.Mark3 = 1;
    b.NoLevels = NK + 1;
    NoBlocks = 1;
    for (int i = 1; i <= NI + 1; ++i)
      for (int j = 1; j <= NJ + 1; ++j) {
        GridX[i][j] = i - 1;
        GridY[i][j] = j - 1;
        for (int k = 1; k <= NK + 1; ++k) GridZ[i][j][k] = (double)(k - 1) / NK;
        GridZ[i][j][NK + 2] = GridZ[i][j][NK + 1];
        GridPointValues[0][i][j] = 0.0;
      }
    built = Unstructure() == 1 && NoCells == cells;
    if (built) metric();
  }
  std::error_code ec;
  if (chdir("/") != 0) return false;
  fs::remove_all(folder, ec);
  CellFirst = 1;
  CellLast = NoCells;
  return built;
}

}  // namespace telvo::bench

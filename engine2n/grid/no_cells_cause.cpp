#include "grid/no_cells_cause.h"

#include <cmath>
#include <cstdio>

#include "grid/block_cells.h"
#include "model/model.h"

namespace telvo {

namespace {

// The level after which G 3 stops rising up to nk (a G 1 read after G 3 with
// more levels leaves the new ones at 0), or 0 when it rises throughout.
int G3FallsAfter() {
  for (int k = 2; k <= NoGridLinesK && k < 1000; ++k)
    if (VerticalDistribution[k] < VerticalDistribution[k - 1]) return k - 1;
  return 0;
}

}  // namespace

std::string NoCellsBeforeBuild(bool fixedLevels) {
  const int nk = NoGridLinesK;
  // The G 3 rule's own test: a level less than 1e-8 above the bed is none.
  const double room = fixedLevels ? 1e-8 : 0.0;
  int built = 0;
  bool touching = false;
  for (int b = 1; b <= NoBlocks && b < MaxBlockRecords; ++b) {
    if (RuleSkipsBlock(b)) continue;
    ++built;
    const BlockRecord& r = Blocks[b];
    // A box block gives every column its NoLevels cells.
    if (r.FixedLevels != 1) return "";
    for (int i = r.IFirst - 1; i <= r.ILast; ++i)
      for (int j = r.JFirst - 1; j <= r.JLast; ++j) {
        const double bed = GridZ[i][j][1];
        const double water = fixedLevels ? VerticalDistribution[nk] : GridZ[i][j][nk];
        if (water > bed && water >= bed + room) return "";
        touching = touching || std::fabs(water - bed) <= 1e-8;
      }
  }
  if (built == 0) return "the grid has no blocks";
  std::string cause =
      touching ? "every bed level is at or above the water level" : "every bed level is above the water level";
  if (!fixedLevels) return cause;
  char text[160];
  std::snprintf(text, sizeof text, ", the top G 3 level of %g m", VerticalDistribution[nk]);
  cause += text;
  if (const int k = G3FallsAfter()) {
    std::snprintf(text, sizeof text, " (G 3 gives %d of the %d levels of G 1)", k, nk);
    cause += text;
  }
  return cause;
}

}  // namespace telvo

// The copy of a marked block's surface onto the bed of the block below it.
#include <gtest/gtest.h>

#include "model/model.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "surface/tfs_stacked_blocks.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Starts from a default record so that no field of the previous case stays. NoBlocks only grows,
// so setting block 1 again leaves block 2 counted.
void SetBlock(int b, int i0, int i1, int j0, int j1, int marked) {
  Blocks[b] = BlockRecord{};
  Blocks[b].IFirst = i0;
  Blocks[b].ILast = i1;
  Blocks[b].JFirst = j0;
  Blocks[b].JLast = j1;
  Blocks[b].WetDryBlock = marked;
  if (NoBlocks < b) NoBlocks = b;
}

// Every point: bed 0, surface 10 + i + 0.01 j.
void StackedLevels() {
  // The surface differs at every point, since 0.01 j stays below 1 here, so a copy from a wrong
  // line shows. Setting the bed to 0 wipes the previous case's copy.
  for (int i = 0; i <= NoGridLinesI + 1; ++i)
    for (int j = 0; j <= NoGridLinesJ + 1; ++j) {
      GridZ[i][j][1] = 0.0;
      GridZ[i][j][NoGridLinesK] = 10.0 + i + 0.01 * j;
    }
}

}  // namespace

TEST(TfsStackedBlocks, BedOfTheBlockBelowTakesTheSurfaceAndNothingOutsideIt) {
  ExpectCleanChild([] {
    StartUpToAllocation("G 1 10 12 5 1\nG 3 0 1 2 3 4\nF 236 2 0.001 1.0 1.0\n");
    const int nk = NoGridLinesK;
    const struct {
      const char* name;
      int i1b2, marked, b;
      bool copies;
    } cases[] = {
        {"same layout", 4, 1, 2, true},
        {"wider block 2", 6, 1, 2, true},
        {"not marked", 4, 0, 2, false},
        {"block 1", 4, 1, 1, false},
    };
    for (const auto& c : cases) {
      // Block 1: columns 2..4 x 2..3 (points 1..4 x 1..3); block 2 five
      // lines further in j: s = 4.
      SetBlock(1, 2, 4, 2, 3, c.b == 1 ? 1 : 0);
      // In the case "block 1" both blocks are marked, yet no bed may change.
      SetBlock(2, 2, c.i1b2, 6, 7, c.marked);
      StackedLevels();
      TfsStackedBlockCopy(c.b);
      for (int i = 0; i <= NoGridLinesI + 1; ++i)
        for (int j = 0; j <= NoGridLinesJ + 1; ++j) {
          // With the wider block 2, points 5 and 6 along i must keep bed 0. Point (2, 3) takes the
          // surface of (2, 7), 12.07.
          const bool target = c.copies && i >= 1 && i <= 4 && j >= 1 && j <= 3;
          const double want = target ? GridZ[i][j + 4][nk] : 0.0;
          if (GridZ[i][j][1] != want)
            ChildFail(__FILE__, __LINE__, std::string(c.name) + ": point " + std::to_string(i) + " " + std::to_string(j));
        }
    }
  });
}

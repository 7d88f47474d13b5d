// The coarse levels of the agglomeration multigrid.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include <sys/stat.h>

#include "grid/multigrid_levels.h"
#include "model/model.h"
#include "support/child.h"
#include "support/column_blocks.h"

using namespace telvo::test;
using namespace telvo;

namespace {
// Callback for ThreeCellBlock and AllocateForColumns. The inactive-cell test passes its own lambda
// instead, because it sets CellActivityMode as well.
void WithMultigrid() { SurfaceMultigrid = 1; }
}  // namespace

// The columns are i = 2 to 11 and j = 2 to 7. Level 1 has one cell per column, 60 in all; after
// that both directions are halved and rounded up: 5 x 3 = 15, 3 x 2 = 6, 2 x 1 = 2. NoMGLevels
// counts the fine grid too, hence 5 for four coarse levels.
TEST(MultigridLevels, OneBlockTenBySix) {
  ExpectCleanChild([] {
    ThreeCellBlock(10, 6, WithMultigrid);
    BuildMultigridLevels();
    CHILD_EXPECT(NoMGLevels == 5);
    const int counts[4] = {60, 15, 6, 2};
    // Coarse cells are numbered on from the last fine cell without gaps. NoCells still ends at the
    // fine grid after the build, so it gives the start of level 1.
    int next = NoCells + 1;
    for (int L = 1; L <= 4; ++L) {
      const BlockRecord& rec = Blocks[NoBlocks + L];
      CHILD_EXPECT(rec.Type == 2 && rec.GridLevel == L + 1);
      CHILD_EXPECT(rec.FirstCell == next && rec.LastCell - rec.FirstCell + 1 == counts[L - 1]);
      next = rec.LastCell + 1;
    }
    // Each first-level cell spans its column and is the parent of its cells.
    for (int j = 2; j <= 7; ++j)
      for (int i = 2; i <= 11; ++i) {
        // The last index of GridCell is the coarse level. At level 1, slots 1 and 2 of Cchildren
        // are the two ends of a vertical range of cells, while slot 0 of a fine cell points up to
        // its parent.
        const int h = GridCell[i][j][1];
        const int bottom = (int)GridZ[i][j][0];
        CHILD_EXPECT(Cchildren[h][1] == bottom && Cchildren[h][2] == bottom + 2);
        for (int c = bottom; c <= bottom + 2; ++c) CHILD_EXPECT(Cchildren[c][0] == h);
        CHILD_EXPECT(Ctype[h] == 1 && Ccellt[h] == 0 && Ccellb[h] == 0);
      }
    // Rows of ten: first-level cells linked east and west.
    const int h = GridCell[3][4][1];
    CHILD_EXPECT(Ccelle[h] == GridCell[4][4][1] && Ccellw[h] == GridCell[2][4][1]);
    CHILD_EXPECT(Ccells[h] == GridCell[3][3][1] && Ccelln[h] == GridCell[3][5][1]);
  });
}

// Columns i = 2 to 12 give level-2 groups starting at 2, 4, ..., 12, and the last one finds no
// partner at i = 13. It must still become a cell and be linked to the group starting at 10.
TEST(MultigridLevels, OddColumnCountLeavesHalfGroups) {
  ExpectCleanChild([] {
    ThreeCellBlock(11, 6, WithMultigrid);
    BuildMultigridLevels();
    // The last level-2 group of each row (i = 12) has c1 and c2 only.
    for (int j = 2; j <= 7; j += 2) {
      const int u = GridCell[12][j][2];
      CHILD_EXPECT(u > 0);
      CHILD_EXPECT(Cchildren[u][1] > 0 && Cchildren[u][2] > 0);
      CHILD_EXPECT(Cchildren[u][3] == 0 && Cchildren[u][4] == 0);
      const int w = GridCell[10][j][2];
      CHILD_EXPECT(Ccellw[u] == w && Ccelle[w] == u);
    }
  });
}

// Block 1 covers j = 2 to 9 and block 2 covers j = 12 to 19. The fine cells meet through the eight
// faces listed in ConnSurfaces, and the coarse links across the gap have to follow from those.
TEST(MultigridLevels, JoinedBlocksAreLinkedOnEveryLevel) {
  ExpectCleanChild([] {
    AllocateForColumns(14, 30, 11, WithMultigrid);
    MakeColumnBlock(1, 2, 2, 8, 8, ThreeCells);
    MakeColumnBlock(2, 2, 12, 8, 8, ThreeCells);
    // Join the bottom cells along block 1's north row and block 2's south
    // row with one face each, as the face joining leaves them.
    int pair = 0;
    for (int i = 2; i <= 9; ++i) {
      const int a = (int)GridZ[i][9][0], b = (int)GridZ[i][12][0];
      const int t = 100 + i;
      Fcell1[t] = a;
      Fcell2[t] = b;
      Ftype1[t] = 3;
      Ftype2[t] = 1;
      ++pair;
      ConnSurfaces[pair][0] = t;
      ConnSurfaces[pair][1] = t;
    }
    NoConnSurfaces = pair;
    BuildMultigridLevels();
    CHILD_EXPECT(NoMGLevels >= 4);
    for (int L = 1; L <= NoMGLevels - 1; ++L) {
      const int s = 1 << (L - 1);
      // A group is stored under its first row, so the search is for the last start not above j =
      // 9: level 1 gives 9, level 2 (s = 2) gives 2 + 3 * 2 = 8, level 3 gives 6 and level 4 gives
      // 2.
      const int lowJ = 2 + ((8 - 1) / s) * s;  // last level-L row start in block 1
      const int a = GridCell[2][lowJ][L], b = GridCell[2][12][L];
      CHILD_EXPECT(a > 0 && b > 0);
      CHILD_EXPECT(Ccelln[a] == b && Ccells[b] == a);
    }
  });
}

TEST(MultigridLevels, NothingIsBuilt) {
  struct Case {
    const char* name;
    void (*finish)();
  };
  const std::vector<Case> cases = {
      {"hydrostatic last block", [] {
         MakeColumnBlock(2, 2, 9, 2, 2, ThreeCells);
         Blocks[2].Type = 1;
       }},
      {"grid-level block last", [] {
         MakeColumnBlock(2, 2, 9, 2, 2, ThreeCells);
         Blocks[2].GridLevel = 2;
       }},
      {"no active block", [] { Blocks[1].Active = 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectCleanChild([&] {
      AllocateForColumns(14, 14, 11, WithMultigrid);
      MakeColumnBlock(1, 2, 2, 4, 4, ThreeCells);
      c.finish();
      // A leftover value from an earlier build, so that the 0 expected below has to be written by
      // this call.
      NoMGLevels = 7;
      const int before = NoCells;
      BuildMultigridLevels();
      CHILD_EXPECT(NoMGLevels == 0);
      CHILD_EXPECT(Blocks[NoBlocks + 1].Type == 0 && NoCells == before);
    });
  }
}

// A side of 38 columns shrinks to 19, 10, 5 and 3, so the coarse levels run to 5 although the grid
// is allocated with 2 as its third size. The level index of GridCell must not depend on that size.
TEST(MultigridLevels, ShallowGridHasRoomForTheLevelMap) {
  ExpectCleanChild([] {
    AllocateForColumns(40, 40, 2, WithMultigrid);
    MakeColumnBlock(1, 2, 2, 38, 38, [](int, int) { return 1; });
    BuildMultigridLevels();
    CHILD_EXPECT(NoMGLevels == 6);
  });
}

TEST(MultigridLevels, CapacityFailureLeavesNoHierarchy) {
  const std::string log = ExpectCleanChild([] {
    ThreeCellBlock(10, 6, WithMultigrid);
    // Leaves 30 free cell numbers where level 1 alone needs 60. The build has to log the error and
    // return with no levels, not keep a partial hierarchy.
    MaxCeller = NoCells + 30;
    BuildMultigridLevels();
    CHILD_EXPECT(NoMGLevels == 0);
  });
  EXPECT_TRUE(
      EndsWith(log, "Error: Number of cells in unstructured arrays are too small\nIncrease with the F 65 data set.\n"));
}

TEST(MultigridLevels, TooManyBlocksForTheLevelRecords) {
  const std::string log = ExpectCleanChild([] {
    AllocateForColumns(110, 10, 11, WithMultigrid);
    // 98 one-column blocks: three levels would need records 99 and 100.
    for (int b = 1; b <= 98; ++b) MakeColumnBlock(b, 1 + b, 2, 1, 1, ThreeCells);
    BuildMultigridLevels();
    CHILD_EXPECT(NoMGLevels == 0);
    // The refusal leaves no half-made level behind: the first record after the real blocks is
    // still empty.
    CHILD_EXPECT(Blocks[99].Type == 0);
  });
  EXPECT_TRUE(EndsWith(log, "Error: Too many blocks for the multigrid levels\n"));
}

TEST(MultigridLevels, CoarsestLevelOfOneCellIsDropped) {
  ExpectCleanChild([] {
    AllocateForColumns(14, 10, 11, WithMultigrid);
    // 4 x 4 columns: maxdim 5, four levels asked, the third has one cell.
    MakeColumnBlock(1, 2, 2, 4, 4, ThreeCells);
    BuildMultigridLevels();
    CHILD_EXPECT(NoMGLevels == 3);
    CHILD_EXPECT(Blocks[NoBlocks + 1].LastCell - Blocks[NoBlocks + 1].FirstCell + 1 == 16);
    CHILD_EXPECT(Blocks[NoBlocks + 2].Type == 2 && Blocks[NoBlocks + 2].GridLevel == 3);
    CHILD_EXPECT(Blocks[NoBlocks + 2].LastCell - Blocks[NoBlocks + 2].FirstCell + 1 == 4);
    // The levels would hold 16, 4 and 1 cells. The record of the one-cell level must be empty
    // again, or a loop over the records would still find it.
    CHILD_EXPECT(Blocks[NoBlocks + 3].Type == 0 && Blocks[NoBlocks + 3].GridLevel == 0);
  });
}

TEST(MultigridLevels, InactiveCellsAreLeftOut) {
  ExpectCleanChild([] {
    AllocateForColumns(14, 10, 11, [] {
      SurfaceMultigrid = 1;
      CellActivityMode = 6;
    });
    MakeColumnBlock(1, 2, 2, 4, 3, ThreeCells);
    // Here 2 marks a cell that takes part. The two exceptions below use different values, 1 and 0,
    // and both must be left out.
    for (int c = 1; c <= NoCells; ++c) Cactive[c] = 2;
    // Column (3, 3) is inactive throughout; column (4, 3) only at its bottom.
    const int dry = (int)GridZ[3][3][0], raised = (int)GridZ[4][3][0];
    for (int c = dry; c <= dry + 2; ++c) Cactive[c] = 1;
    Cactive[raised] = 0;
    Cchildren[dry][0] = Cchildren[raised][0] = 77;  // left from an earlier build
    BuildMultigridLevels();
    const BlockRecord& first = Blocks[NoBlocks + 1];
    CHILD_EXPECT(first.LastCell - first.FirstCell + 1 == 11);
    CHILD_EXPECT(GridCell[3][3][1] == 0);
    for (int c = dry; c <= dry + 2; ++c) CHILD_EXPECT(Cchildren[c][0] == 0);
    // The hole at (3, 3) is not bridged: its four neighbours get link 0 on the side facing it.
    CHILD_EXPECT(Ccelle[GridCell[2][3][1]] == 0 && Ccellw[GridCell[4][3][1]] == 0);
    CHILD_EXPECT(Ccelln[GridCell[3][2][1]] == 0 && Ccells[GridCell[3][4][1]] == 0);
    const int h = GridCell[4][3][1];
    CHILD_EXPECT(Cchildren[h][1] == raised + 1 && Cchildren[h][2] == raised + 2);
    CHILD_EXPECT(Cchildren[raised][0] == 0 && Cchildren[raised + 1][0] == h);
  });
}

TEST(MultigridLevels, UnopenableLogOnlySetsTheStatusText) {
  ExpectCleanChild([] {
    ThreeCellBlock(10, 6, WithMultigrid);
    MaxCeller = NoCells + 30;
    // A folder of that name: the log cannot be opened for appending.
    std::remove("boogie");
    // The std::remove above matters because mkdir fails if a log file of that name already exists.
    // The capacity error then has nowhere to go but the status text.
    CHILD_EXPECT(mkdir("boogie", 0755) == 0);
    BuildMultigridLevels();
    CHILD_EXPECT(NoMGLevels == 0);
    CHILD_EXPECT(GetMessageText() == "cannot open file 'boogie' (Is a directory)");
  });
}

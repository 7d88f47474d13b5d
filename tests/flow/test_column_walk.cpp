// The columns of the ordinary blocks and their depth-averaged cells: the
// walk follows the hydrostatic block's own numbering, past a nested block
// between two ordinary ones, and a block that does not match is refused.
#include <gtest/gtest.h>

#include <string>

#include "flow/column_walk.h"
#include "grid/hydrostatic_block.h"
#include "model/model.h"
#include "support/child.h"
#include "support/column_blocks.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Block 1 ordinary (3 x 2 columns), block 2 nested (2 x 2), block 3 ordinary
// (2 x 3, one column dry), then the hydrostatic block.  The fixture numbers
// cells i outer, the hydrostatic block j outer.
void ThreeBlocks() {
  AllocateForColumns(14, 10, 11);
  MakeColumnBlock(1, 1, 1, 3, 2, [](int i, int) { return 1 + i % 3; });
  MakeColumnBlock(2, 5, 1, 2, 2, ThreeCells);
  Blocks[2].NestLevel = 1;
  MakeColumnBlock(3, 8, 1, 2, 3, [](int i, int j) { return i == 9 && j == 2 ? 0 : 2; });
  CHILD_EXPECT(BuildHydrostaticBlock() == 0);
  CHILD_EXPECT(NoBlocks == 4 && Blocks[4].Type == 1);
}

int TopOf(int i, int j) {
  int c = (int)GridZ[i][j][0];
  while (Ccellt[c] > 0) c = Ccellt[c];
  return c;
}

}  // namespace

TEST(ColumnWalk, EachOrdinaryColumnFindsItsOwnCell) {
  ExpectCleanChild([] {
    ThreeBlocks();
    CHILD_EXPECT(DepthAveragedBlockMatches());
    int seen = 0;
    bool own = true;
    ForDepthAveragedColumns(ColumnBlocks::Ordinary, [&](int top, int da) {
      bool found = false;
      for (int b : {1, 3})
        for (int i = Blocks[b].IFirst; i <= Blocks[b].ILast; ++i)
          for (int j = Blocks[b].JFirst; j <= Blocks[b].JLast; ++j)
            if (GridZ[i][j][0] >= 1 && TopOf(i, j) == top) found = GridCell[i][j][1] == da;
      own = own && found;
      ++seen;
    });
    CHILD_EXPECT(own);
    CHILD_EXPECT(seen == 6 + 5);
    // The copy of the depth-averaged driver also takes nested blocks of
    // other levels, and never level 1.
    int copied = 0;
    ForDepthAveragedColumns(ColumnBlocks::NotNestLevel1, [&](int, int) { ++copied; });
    CHILD_EXPECT(copied == 11);
    Blocks[2].NestLevel = 2;
    copied = 0;
    ForDepthAveragedColumns(ColumnBlocks::NotNestLevel1, [&](int top, int da) {
      if (top == TopOf(5, 2)) CHILD_EXPECT(da == GridCell[5][2][1]);
      ++copied;
    });
    CHILD_EXPECT(copied == 15);
  });
}

// A block of the wrong length or none at all: one line naming the first
// column without its cell, the status text, the flags.
TEST(ColumnWalk, AMismatchedBlockIsRefused) {
  struct Case {
    const char* name;
    void (*change)();
    const char* column;
  } cases[] = {
      {"one cell short", [] { --Blocks[4].LastCell; }, "(9,3)"},
      {"one cell long", [] { ++Blocks[4].LastCell, ++NoCells; }, "(1,1)"},
      {"no block", [] { --NoBlocks; }, "(1,1)"},
  };
  for (const Case& c : cases) {
    const std::string log = ExpectCleanChild([&] {
      ThreeBlocks();
      c.change();
      WaterflowBusy = 1;
      CHILD_EXPECT(DepthAveragedBlockRefused());
      CHILD_EXPECT(!DepthAveragedBlockMatches());
      CHILD_EXPECT(GetMessageText() == "Error: no depth-averaged block  ");
      CHILD_EXPECT(ErrorFlag == 1 && WaterflowBusy == 0);
    });
    EXPECT_TRUE(EndsWith(log, std::string("Error: no depth-averaged cell for column ") + c.column +
                                  ", rebuild the grid with F 68 1 or 3 (run letter Y)\n"))
        << c.name << "\n"
        << log;
  }
}

// The flow of a sediment time step: the driver each setting chooses, and
// the ranges of the "G 25" passes and of "F 188".
#include <gtest/gtest.h>

#include "model/model.h"
#include "sediment/sediment_flow_step.h"
#include "sediment/sediment_ranges.h"

using namespace telvo;

// Sets the model's global switches and block records by hand, then checks which flow driver they
// lead to and which cell, surface and column ranges become current. Both tests write to the
// globals of the test process itself, so each clears its settings at the end; leftovers would
// change the next test's starting state.
TEST(SedimentFlow, ChoiceTable) {
  struct Case {
    int fast, levels, hydrostatic;
    SedimentFlow flow;
  };
  // The first rows fix the precedence: FastSolver wins over the grid levels, and a nonzero level
  // count wins over Hydrostatic, so 0, 1, 2 gives the multi-level driver where 0, 0, 2 gives
  // GroupAreas.
  const Case cases[] = {
      {1, 2, 4, SedimentFlow::WaterSolveFast},
      {0, 0, 0, SedimentFlow::WaterSolve},
      {0, 2, 0, SedimentFlow::WaterSolveMultiLevel},
      {0, 1, 2, SedimentFlow::WaterSolveMultiLevel},
      {0, 0, 1, SedimentFlow::WaterSolveMB},
      {0, 0, 2, SedimentFlow::GroupAreas},
      {0, 0, 3, SedimentFlow::WaterSolveMB2D},
      // Unlike the Waterflow command: "F 68" 4 runs both drivers.
      {0, 0, 4, SedimentFlow::MB2DThenWaterSolve},
      {0, 0, 5, SedimentFlow::None},
  };
  for (const Case& c : cases) {
    FastSolver = c.fast;
    NoGridLevels = c.levels;
    Hydrostatic = c.hydrostatic;
    EXPECT_EQ(ChooseSedimentFlow(), c.flow) << c.fast << " " << c.levels << " " << c.hydrostatic;
  }
  EXPECT_FALSE(RunsFlowDriver(SedimentFlow::GroupAreas));
  EXPECT_FALSE(RunsFlowDriver(SedimentFlow::None));
  EXPECT_TRUE(RunsFlowDriver(SedimentFlow::MB2DThenWaterSolve));
  FastSolver = NoGridLevels = Hydrostatic = 0;
}

TEST(SedimentFlow, PassAndSedimentRanges) {
  NoBlocks = 3;
  NoCells = 300;
  NoSurfaces = 3000;
  NoColumns = 30;
  for (int b = 1; b <= 3; ++b) {
    Blocks[b] = BlockRecord{};
    Blocks[b].FirstCell = 100 * b - 99;
    Blocks[b].LastCell = 100 * b;
    Blocks[b].FirstSurface = 1000 * b - 999;
    Blocks[b].LastSurface = 1000 * b;
    Blocks[b].FirstColumn = 10 * b - 9;
    Blocks[b].LastColumn = 10 * b;
  }
  Blocks[3].NestLevel = 1;
  NoG25Blocks = 3;
  G25BlockFlags[1] = 2;
  G25BlockFlags[2] = 0;
  G25BlockFlags[3] = 2;
  EXPECT_EQ(G25PassCount(), 2);
  // Pass 1 has no block: nothing to compute.
  EXPECT_FALSE(SelectPassBlocks(1));
  EXPECT_EQ(CellFirst, 0);
  EXPECT_TRUE(SelectPassBlocks(2));
  // The weights 1, 2 and 4 make a bit mask: 5 means blocks 1 and 3 are active and block 2 is not.
  // The range 1 to 300 still spans block 2, so only its Active flag tells it apart.
  EXPECT_EQ(Blocks[1].Active + 2 * Blocks[2].Active + 4 * Blocks[3].Active, 5);
  EXPECT_EQ(CellFirst, 1);
  EXPECT_EQ(CellLast, 300);
  EXPECT_EQ(ColumnEnd, 30);
  // With the count at 0 the block flags still set above no longer matter, and pass 1 covers all
  // three blocks.
  NoG25Blocks = 0;
  EXPECT_TRUE(SelectPassBlocks(1));
  EXPECT_EQ(CellFirst + CellLast + SurfEnd + ColumnEnd, 1 + 300 + 3000 + 30);

  KeepActiveRange = -1;
  EXPECT_TRUE(F188SelectsBlock());
  // -1 picks the block with NestLevel 1, here block 3, whose first cell is 100 * 3 - 99 = 201.
  SelectSedimentBlocks();
  EXPECT_EQ(CellFirst, 201);
  EXPECT_EQ(SurfEnd, 3000);
  EXPECT_EQ(Blocks[1].Active + 2 * Blocks[2].Active + 4 * Blocks[3].Active, 4);
  KeepActiveRange = 2;
  SelectSedimentBlocks();
  EXPECT_EQ(CellFirst, 101);
  EXPECT_EQ(ColumnEnd, 20);
  // There is no block 4 and no block of nest level 2.
  for (int v : {4, -2}) {
    KeepActiveRange = v;
    EXPECT_FALSE(F188SelectsBlock()) << v;
  }
  Blocks[3].NestLevel = 0;
  KeepActiveRange = -1;
  EXPECT_FALSE(F188SelectsBlock());
  KeepActiveRange = 0;
  EXPECT_TRUE(F188SelectsBlock());
  NoBlocks = NoCells = NoSurfaces = NoColumns = 0;
  for (int b = 1; b <= 3; ++b) Blocks[b] = BlockRecord{};
  for (int b = 1; b <= 3; ++b) G25BlockFlags[b] = 0;
}

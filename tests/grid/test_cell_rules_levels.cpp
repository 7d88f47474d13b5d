// Rules 1 and 2: the kept bed, the depth-scaled level counts, the steep-column
// reduction, box blocks and counts that the depth scale does not cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "support/child.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// One block of the single column (2, 2).
FixtureBlock OneColumn() {
  FixtureBlock b;
  b.iLast = 2;
  b.jLast = 2;
  return b;
}

}  // namespace

// Rule 1 on a column with one bed at all four corners (fixed levels 0..10 m).
TEST(CellRuleKeptBed, LowestLevelIsTheBed) {
  struct Case {
    double bed;
    int count, cells;
    double low, high;  // the lowest cell
  };
  const Case cases[] = {
      {3.5, 8, 7, 3.5, 4.0},
      // Nothing between the bed and the second fixed level.
      {0.5, 10, 9, 1.0, 2.0},
      {1.0, 10, 9, 1.0, 2.0},
      {10.5, 1, 0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bed);
    ExpectCleanChild([&c] {
      StartGridCase("F 64 1\n");
      FillFixtureBlock(OneColumn(), [&c](int i, int j) { return FixturePoint{(double)i, (double)j, c.bed, 10.0}; });
      CHILD_EXPECT(Unstructure() == 1);
      CHILD_EXPECT(ColNoCells[1][1] == c.count && NoCells == c.cells);
      CHILD_EXPECT(GridZ[1][1][1] == c.bed);  // never written
      if (c.cells > 0) {
        CHILD_EXPECT(GridCell[2][2][12 - c.cells] == 1 && GridZ[2][2][0] == 1.0);
        CHILD_EXPECT(Pointz[Cpoint1[1]] == c.low && Pointz[Cpoint5[1]] == c.high);
      } else {
        CHILD_EXPECT(GridZ[2][2][0] == 0.0);
      }
    });
  }
}

// Columns whose corners differ in depth by more than their width lose cells.
TEST(CellRuleKeptBed, SteepColumnReduction) {
  struct Case {
    int rule;
    double spacing;  // x = spacing * i (negative: a clockwise column), y = |spacing| * j
    double bedSouth, bedNorth;
    int cells;
  };
  const Case cases[] = {
      // Depths 6, 6, 2, 2: e = 3, r = trunc(3 x 7 / 6) = 3.
      {1, 1.0, 4.0, 8.0, 3},
      // A clockwise column has no area root: nothing is taken.
      {1, -1.0, 4.0, 8.0, 6},
      // Depths 4 and 1 (counts 10 and 5): wide columns keep 9 cells, narrow
      // ones lose trunc(2 x 10 / 4) = 5.
      {2, 10.0, 6.0, 9.0, 9},
      {2, 1.0, 6.0, 9.0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rule " << c.rule << " spacing " << c.spacing);
    ExpectCleanChild([&c] {
      StartGridCase("F 64 " + std::to_string(c.rule) + "\n");
      FillFixtureBlock(OneColumn(), [&c](int i, int j) {
        return FixturePoint{c.spacing * i, std::fabs(c.spacing) * j, j == 1 ? c.bedSouth : c.bedNorth, 10.0};
      });
      CHILD_EXPECT(Unstructure() == 1);
      CHILD_EXPECT(NoCells == c.cells && ColNoCellsUsed[2][2] == c.cells);
      CHILD_EXPECT(GridCell[2][2][11] == c.cells && GridCell[2][2][12 - c.cells] == 1);
    });
  }
}

// Rule 2 with MaxDepth 4 (nk 11, "F 87" 0.6, "F 94" 0.001 and 0.01).
TEST(CellRuleDepthScaled, LevelCountsAndSpreadLevels) {
  ExpectCleanChild([] {
    StartGridCase("F 64 2\n");
    const double depth[8] = {0, 4.0, 2.0, 1.0, 0.5, 0.005, 0.0005, 4.0};
    FixtureBlock b;
    b.iLast = 7;
    b.jLast = 2;
    FillFixtureBlock(b, [&depth](int i, int j) { return FixturePoint{10.0 * i, 10.0 * j, 10.0 - depth[i], 10.0}; });
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(MaxDepth == 4.0);
    const int levels[8] = {0, 10, 7, 5, 4, 2, 1, 10};
    for (int i = 1; i <= 7; ++i) CHILD_EXPECT(ColNoCells[i][1] == levels[i] && ColNoCells[i][2] == levels[i]);
    // Column (3, 2): corners 2 m deep (7 levels) and 1 m deep (5 levels): its
    // 6 cells reach level 6; at the 1 m corners (2 and 3) the levels run in
    // quarters from the surface and every level below the fifth lies on the bed.
    CHILD_EXPECT(ColNoCellsUsed[3][2] == 6);
    const double quarters[7] = {9.0, 9.0, 9.0, 9.25, 9.5, 9.75, 10.0};
    bool spread = true;
    for (int k = 6; k <= 11; ++k) {
      const int c = GridCell[3][2][k];
      spread = spread && Pointz[Cpoint6[c]] == quarters[k - 5] && Pointz[Cpoint2[c]] == quarters[k - 6];
    }
    CHILD_EXPECT(spread);
  });
}

// Faults mended: depths beyond "F 209" are bounded to nk levels; box blocks
// take their levels as under rules 0 and 1.
TEST(CellRuleDepthScaled, BoundedCountsAndBoxBlocks) {
  ExpectCleanChild([] {
    StartGridCase("F 64 2\nF 209 0.5\n");
    FillB10();  // 6.5 m deep
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(MaxDepth == 0.5 && NoCells == 1000);
    int tallest = 0;
    for (int i = 2; i <= 11; ++i)
      for (int j = 2; j <= 11; ++j) tallest = std::max(tallest, ColNoCellsUsed[i][j]);
    CHILD_EXPECT(tallest == 10);
    metric();

    FillB10();
    MakeBoxBlock(4);
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoCells == 400);
    const double levels[5] = {8.0, 8.5, 9.0, 9.5, 10.0};
    bool boxed = true;
    for (int k = 7; k <= 11; ++k) boxed = boxed && GridZ[5][5][k] == levels[k - 7] && GridZ[1][1][k] == levels[k - 7];
    CHILD_EXPECT(boxed);
    metric();
    double volume = 0.0;
    for (int c = 1; c <= NoCells; ++c) volume += Volume[c];
    CHILD_EXPECT_NEAR(volume, 200.0, 1e-9);
  });
}

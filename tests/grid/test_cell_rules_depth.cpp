// Rules 3 to 7: the corner levels where a column has more cells than a
// corner has levels, the lateral links of rules 4, 6 and 7, rule 7's steep
// marks and box blocks, and level counts without a depth scale.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "grid/unstructure.h"
#include "model/model.h"
#include "support/child.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// A row of three columns A = (2, 2), B = (3, 2), C = (4, 2) under a surface
// at 10.0.  Grid line i = 1 is `west` deep, lines 2 and 3 are 0.5 deep (3
// levels under every rule here), line 4 is 10 deep (the largest depth); the
// lines lie 10 m apart except line 1, at x = `x1`.
void FillRow(double west, double x1 = 10.0) {
  FixtureBlock b;
  b.iLast = 4;
  b.jLast = 2;
  FillFixtureBlock(b, [west, x1](int i, int j) {
    const double depth = i == 1 ? west : i == 4 ? 10.0 : 0.5;
    return FixturePoint{i == 1 ? x1 : 10.0 * i, 10.0 * j, 10.0 - depth, 10.0};
  });
}

// Fractions of the depth below the surface at a corner point.
double Fraction(int point, double depth) { return (10.0 - Pointz[point]) / depth; }

// Rules 3 and 4 on small blocks: no column is cleaned away.
const char* const NoCleanUps = "F 159 0 0 0 0 0\n";

}  // namespace

// Column A has 4 cells between a corner of 5 levels (2.0 deep, line 1) and
// one of 3 levels (0.5 deep, line 2).  Bottom faces are the tops of the cells
// below, so the tops and the lowest bottom say where every cell lies.
TEST(CellRulesDepth, FiveAndThreeLevelCorners) {
  struct Case {
    int rule;
    std::vector<double> tops;  // at the 3-level corner, lowest cell first
  };
  const Case cases[] = {
      // Bottom-up: the surplus cells are squeezed onto the surface; rule 4
      // keeps the top layer for the top cell and squeezes them below it.
      {3, {0.5, 0.0, 0.0, 0.0}},
      {4, {0.5, 0.5, 0.5, 0.0}},
      // Hung from the surface: rule 5 squeezes onto the bed, rules 6 and 7
      // keep the bottom layer for the lowest cell.
      {5, {1.0, 1.0, 0.5, 0.0}},
      {6, {0.5, 0.5, 0.5, 0.0}},
      {7, {0.5, 0.5, 0.5, 0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    ExpectCleanChild([&c] {
      StartGridCase("F 64 " + std::to_string(c.rule) + "\n" + NoCleanUps);
      FillRow(2.0);
      CHILD_EXPECT(Unstructure() == 1);
      CHILD_EXPECT(ColNoCells[1][1] == 5 && ColNoCells[2][1] == 3 && ColNoCells[4][1] == 11);
      CHILD_EXPECT(ColNoCellsUsed[2][2] == 4 && ColNoCellsUsed[3][2] == 2 && ColNoCellsUsed[4][2] == 10);
      const int lowest = (int)GridZ[2][2][0];
      CHILD_EXPECT(GridCell[2][2][c.rule <= 4 ? 1 : 8] == lowest);
      CHILD_EXPECT_NEAR(Fraction(Cpoint1[lowest], 2.0), 1.0, 1e-9);
      CHILD_EXPECT_NEAR(Fraction(Cpoint2[lowest], 0.5), 1.0, 1e-9);
      for (int m = 0; m < 4; ++m) {
        // Corner 1 in quarters, whatever the rule; corner 2 as the rule says.
        CHILD_EXPECT_NEAR(Fraction(Cpoint5[lowest + m], 2.0), 0.75 - 0.25 * m, 1e-9);
        CHILD_EXPECT_NEAR(Fraction(Cpoint6[lowest + m], 0.5), c.tops[m], 1e-9);
      }
    });
  }
}

// A (4 cells) and B (2 cells) side by side; C (10 cells) east of B.
TEST(CellRulesDepth, LinksBetweenColumnsOfDifferentHeight) {
  struct Case {
    int rule;
    double x1;               // 19.5: grid line 2 is the upper end of a slope of 3
    int state;               // of the shared corner (2, 1) in ColWorkC
    std::vector<int> aEast;  // east neighbours of A's cells, lowest first: position in B, 0 none
  };
  const Case cases[] = {
      // The lowest cells meet; A's middle cells have none; the tops meet.
      {6, 10.0, 0, {1, 0, 0, 2}},
      {7, 10.0, -1, {1, 0, 0, 2}},
      // Over marked corners rule 7 links level by level.
      {7, 19.5, 1, {0, 0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rule << " " << c.x1);
    ExpectCleanChild([&c] {
      StartGridCase("F 64 " + std::to_string(c.rule) + "\n");
      FillRow(2.0, c.x1);
      CHILD_EXPECT(Unstructure() == 1);
      CHILD_EXPECT(ColWorkC[2][1] == c.state);
      const int a = (int)GridZ[2][2][0], b = (int)GridZ[3][2][0];
      for (int m = 0; m < 4; ++m) CHILD_EXPECT(Ccelle[a + m] == (c.aEast[m] == 0 ? 0 : b + c.aEast[m] - 1));
      // B: the lowest cell meets A's lowest unless linked by level, the top A's top.
      CHILD_EXPECT(Ccellw[b] == (c.x1 == 10.0 ? a : a + 2) && Ccellw[b + 1] == a + 3);
      // The shared faces carry both cells.
      CHILD_EXPECT(Csurfw[b + 1] == Csurfe[a + 3] && Fcell1[Csurfe[a + 3]] == a + 3 && Fcell2[Csurfe[a + 3]] == b + 1);
    });
  }
}

// Rule 4: a top cell meets the neighbour's top cell, a lower cell at or
// above the neighbour's top has none, the lowest cells keep their level.
TEST(CellRulesDepth, RuleFourLinksTheTopCells) {
  ExpectCleanChild([] {
    StartGridCase(std::string("F 64 4\n") + NoCleanUps);
    FillRow(2.0);
    CHILD_EXPECT(Unstructure() == 1);
    const int a = (int)GridZ[2][2][0], b = (int)GridZ[3][2][0], c = (int)GridZ[4][2][0];
    CHILD_EXPECT(a == 1 && b == 5 && c == 7);
    CHILD_EXPECT(Ccelle[a] == b && Ccelle[a + 1] == 0 && Ccelle[a + 2] == 0 && Ccelle[a + 3] == b + 1);
    CHILD_EXPECT(Ccellw[b] == a && Ccellw[b + 1] == a + 3);
    CHILD_EXPECT(Ccelle[b] == c && Ccelle[b + 1] == c + 9);
    CHILD_EXPECT(Ccellw[c] == b && Ccellw[c + 1] == 0 && Ccellw[c + 8] == 0 && Ccellw[c + 9] == b + 1);
    CHILD_EXPECT(Csurfw[c + 9] == Csurfe[b + 1] && Fcell2[Csurfe[b + 1]] == c + 9);
  });
}

// A bed slope above 2 marks the upper end of the edge, exactly 2 marks nothing.
TEST(CellRulesDepth, RuleSevenMarksSteepEdges) {
  struct Case {
    double step;  // bed of grid point (5, 5) against 3.5 around it
    int at55, at45;
  };
  const Case cases[] = {{3.0, 1, 0}, {2.0, 0, 0}, {-3.0, 0, 1}, {-2.0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    ExpectCleanChild([&c] {
      StartGridCase("F 64 7\n");
      FillFixtureBlock(FixtureBlock{}, [&c](int i, int j) {
        return FixturePoint{(double)i, (double)j, i == 5 && j == 5 ? 3.5 + c.step : 3.5, 10.0};
      });
      CHILD_EXPECT(Unstructure() == 1);
      CHILD_EXPECT((ColWorkC[5][5] == 1) == (c.at55 == 1));
      CHILD_EXPECT((ColWorkC[4][5] == 1) == (c.at45 == 1) && (ColWorkC[5][6] == 1) == (c.at45 == 1));
    });
  }
}

// At a marked corner of 3 levels the cells of a 5-cell column that it has no
// room for continue below the bed, one layer each; at a marked corner of one
// level nothing goes below the bed.
TEST(CellRulesDepth, RuleSevenBelowTheBed) {
  ExpectCleanChild([] {
    StartGridCase("F 64 7\n");
    FillRow(3.0, 19.0);  // line 1 3.0 deep, 2.5 lower than line 2 and 1 m off
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(ColWorkC[2][1] == 1 && ColNoCellsUsed[2][2] == 5);
    const int a = (int)GridZ[2][2][0];
    CHILD_EXPECT_NEAR(Fraction(Cpoint2[a], 0.5), 2.5, 1e-9);
    const double tops[5] = {2.0, 1.5, 1.0, 0.5, 0.0};
    for (int m = 0; m < 5; ++m) CHILD_EXPECT_NEAR(Fraction(Cpoint6[a + m], 0.5), tops[m], 1e-9);

    // Line 2 only 0.0005 deep: one level.
    FixtureBlock b;
    b.iLast = 4;
    b.jLast = 2;
    FillFixtureBlock(b, [](int i, int j) {
      const double depth = i == 1 ? 3.0 : i == 4 ? 10.0 : i == 2 ? 0.0005 : 0.5;
      return FixturePoint{i == 1 ? 19.0 : 10.0 * i, 10.0 * j, 10.0 - depth, 10.0};
    });
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(ColWorkC[2][1] == 1 && ColNoCells[2][1] == 1);
    bool above = true;
    for (int p = 1; p <= NoPoints; ++p)
      if (Pointx[p] == 20.0) above = above && Pointz[p] >= 10.0 - 0.0005 - 1e-12;
    CHILD_EXPECT(above);
  });
}

// Rule 7 builds box blocks, up to nk cells per column.
TEST(CellRulesDepth, RuleSevenBoxBlock) {
  ExpectCleanChild([] {
    StartGridCase("F 64 37\n");
    FillB10();
    MakeBoxBlock(11);
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoCells == 1100 && GridCell[5][5][1] > 0);
    // The column's own corner takes the block's levels, the first lines keep theirs.
    CHILD_EXPECT(GridZ[5][5][11] == 10.0 && GridZ[5][5][1] == 8.0 && GridZ[1][5][1] == 3.5);
  });
}

// Without a depth scale (a block that the largest depth does not survey) the
// power term is 0: wet points get 2 levels, never an undefined count.
TEST(CellRulesDepth, NoDepthScale) {
  for (int rule : {3, 5, 6, 7, 9, 10, 12}) {
    SCOPED_TRACE(rule);
    ExpectCleanChild([rule] {
      StartGridCase("F 64 " + std::to_string(rule) + "\n");
      FillB10();
      Blocks[1].GridLevel = 1;
      CHILD_EXPECT(Unstructure() == 1);
      // Rule 6 raises its counts to 3.
      const int levels = rule == 6 ? 3 : 2;
      CHILD_EXPECT(ColNoCells[5][5] == levels && NoCells == 100 * (levels - 1));
    });
  }
}

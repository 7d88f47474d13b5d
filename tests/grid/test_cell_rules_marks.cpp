// Rule 9: the marks of steep bed steps, the links across marked faces, line
// ends inside a block, and the blocks and corners the rule must leave alone.
#include <gtest/gtest.h>

#include <cmath>

#include "grid/unstructure.h"
#include "model/model.h"
#include "support/child.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Three columns (2..4, 2) over grid lines i = 1..4 of the given depths; the
// bed rises from line 1 to line 2 (`rising`) or the bed is flat at 0.0.
void FillSteps(const double (&depth)[5], bool rising) {
  FixtureBlock b;
  b.iLast = 4;
  b.jLast = 2;
  FillFixtureBlock(b, [&depth, rising](int i, int j) {
    const double surface = rising ? 10.0 : depth[i];
    return FixturePoint{(double)i, (double)j, surface - depth[i], surface};
  });
}

}  // namespace

TEST(CellRuleMarks, StepMarkedOnlyWhereTheBedRises) {
  for (bool rising : {true, false}) {
    SCOPED_TRACE(rising);
    ExpectCleanChild([rising] {
      StartGridCase("F 64 9\n");
      FillSteps({0, 10.0, 1.0, 1.0, 1.0}, rising);
      CHILD_EXPECT(Unstructure() == 1);
      CHILD_EXPECT(ColNoCellsUsed[2][2] == 10 && ColNoCellsUsed[3][2] == 3);
      const int deep = (int)GridZ[2][2][0], shallow = (int)GridZ[3][2][0];
      if (rising) {
        CHILD_EXPECT(ColMarkI[2][2] == -7 && ColWorkC[2][1] == 2 && ColMarkK[2][1] == 7);
        // Across the marked face cells meet level by level; the deep column's
        // cells at the step corner continue below its bed (9.0) with the
        // spacing of that corner's 4 levels.
        CHILD_EXPECT(Ccellw[shallow] == GridCell[2][2][9] && Ccelle[deep] == 0);
        CHILD_EXPECT_NEAR(Pointz[Cpoint2[deep]], 10.0 - 10.0 / 3.0, 1e-9);
        for (int k = 2; k <= 11; ++k)
          CHILD_EXPECT_NEAR(Pointz[Cpoint6[GridCell[2][2][k]]], 10.0 - (11 - k) / 3.0, 1e-9);
      } else {
        // A flat bed marks nothing: the lowest cells meet.
        CHILD_EXPECT(ColMarkI[2][2] == 0 && ColWorkC[2][1] == 0);
        CHILD_EXPECT(Ccellw[shallow] == deep && Ccelle[deep] == shallow && Ccelle[deep + 1] == 0);
      }
    });
  }
}

// Columns (2, 3) and (2, 4) are deep; a bed step along line i = 2 marks the
// faces east of them.  The mark line ends at the inner point (2, 2), which
// loses a level, and reaches the block's edge at (2, 4), which keeps its own.
TEST(CellRuleMarks, LineEndInsideTheBlockLosesALevel) {
  for (bool step : {true, false}) {
    SCOPED_TRACE(step);
    ExpectCleanChild([step] {
      StartGridCase("F 64 9\n");
      FixtureBlock b;
      b.iLast = 4;
      b.jLast = 4;
      FillFixtureBlock(b, [step](int i, int j) {
        const double bed = step && i >= 3 ? 1.0 : 0.0;
        const double depth = i == 1 && j >= 3 ? 10.0 : 1.0;
        return FixturePoint{(double)i, (double)j, bed, bed + depth};
      });
      CHILD_EXPECT(Unstructure() == 1);
      CHILD_EXPECT(ColNoCellsUsed[2][3] == 10 && ColNoCellsUsed[2][2] == 3);
      if (step) {
        CHILD_EXPECT(ColMarkI[2][3] == -7 && ColMarkI[2][4] == -7 && ColMarkJ[2][2] == 0);
        CHILD_EXPECT(ColWorkC[2][2] == 1 && ColWorkC[2][3] == 2 && ColWorkC[2][4] == 2);
        CHILD_EXPECT(ColNoCells[2][2] == 3 && ColNoCells[2][3] == 4 && ColNoCells[2][4] == 4);
      } else {
        CHILD_EXPECT(ColMarkI[2][3] == 0 && ColNoCells[2][2] == 4);
      }
    });
  }
}

// Faults mended: a step corner of one level does not reach below its bed;
// a box block gets no cells, and nothing is made with the number 0.
TEST(CellRuleMarks, OneLevelCornersAndBoxBlocks) {
  ExpectCleanChild([] {
    StartGridCase("F 64 9\n");
    FillSteps({0, 10.0, 0.0005, 0.0005, 0.0005}, true);
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(ColMarkI[2][2] == -10 && ColWorkC[2][1] == 2 && ColNoCells[2][1] == 1 && NoCells == 10);
    bool above = true;
    for (int p = 1; p <= NoPoints; ++p)
      if (Pointx[p] == 2.0) above = above && Pointz[p] >= 10.0 - 0.0005 - 1e-12;
    CHILD_EXPECT(above);

    FillB10();
    MakeBoxBlock(4);
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoCells == 0 && NoSurfaces == 0 && NoPoints == 0 && GridZ[5][5][0] == 0.0);
    CHILD_EXPECT(Blocks[1].FirstCell == 1 && Blocks[1].LastCell == 0);
    bool zero = true;
    for (auto* a : {&Cpoint1, &Cpoint5, &Cpoint8, &Csurfs, &Csurft, &Ccells, &Ccellt, &Ccellb})
      zero = zero && (*a)[0] == 0;
    CHILD_EXPECT(zero);
  });
}

// The activity flags of wetting and drying on a row of three columns of four
// cells: each pass on its own where the others would hide its rule, and the
// whole call where the order of the passes matters.
#include <gtest/gtest.h>

#include <cmath>

#include "column_block.h"
#include "model/model.h"
#include "support/child.h"
#include "surface/cell_activity.h"
#include "surface/cell_activity_passes.h"

using namespace telvo;
using namespace telvo::test;

namespace {

const char* const kActivity = "F 236 1 0.01 1.0 1.0\n";

// The row: columns (2..4, 2); cells 1-4, 5-8, 9-12 from the bed up.
void StartRow(const std::string& extra = kActivity) {
  StartColumnBlock(3, 1, extra);
  CHILD_EXPECT(NoColumns == 3);
  CHILD_EXPECT((int)GridZ[3][2][0] == ColumnBottomCell(3, 2, 3));
}

// Hydrostatic pressure under a surface that falls along i, and a flow along
// i that slows down: both terms of the force are at work.
void SetSlopingFlow() {
  for (int c = 1; c <= 12; ++c) {
    const double surface = 4.0 - 0.05 * Cxcenter[c];
    Pres[c] = 9810.0 * (surface - Czcenter[c]);
    Cvelx[c] = 1.0 / Cxcenter[c];
  }
}

}  // namespace

TEST(CellActivity, BottomCellLeavesPassTwoInactiveAndPassSixMayRaiseIt) {
  ExpectCleanChild([] {
    StartRow();
    Cactive[1] = 3;  // an active bottom cell
    for (int k = 1; k <= 3; ++k) Bwaterlevel_rel[k] = -100.0;
    SetCellActivity(1, 12);
    // Pass 2 made it 0 (the force is nil, nothing rises); its centre lies
    // above the column level, so pass 6 gave it 1.
    CHILD_EXPECT(Cactive[1] == 1);
    for (int c = 1; c <= 12; ++c) CHILD_EXPECT(Cactive[c] == 1);
  });
}

TEST(CellActivity, ThresholdsOfTheIndicatorAreStrict) {
  ExpectCleanChild([] {
    StartRow();
    const struct {
      double indicator;
      int flag, want;
    } cases[] = {
        {1.1, 1, 1}, {std::nextafter(1.1, 2.0), 1, 3}, {0.9, 1, 1}, {std::nextafter(0.9, 0.0), 1, 0},
        {0.5, 0, 0},  // never below 0 by this rule
    };
    for (const auto& c : cases) {
      // Cell 3 of column 1 (not its top, its upper neighbour's centre 3.5
      // above the level 0), over cell 2 at flag 0.
      for (int k = 1; k <= 12; ++k) {
        Cactive[k] = 0;
        Cdebug[k] = 1.0;
      }
      Cactive[3] = c.flag;
      Cdebug[3] = c.indicator;
      ActivityFlagsFromIndicator(1, 12);
      if (Cactive[3] != c.want) ChildFail(__FILE__, __LINE__, "indicator " + std::to_string(c.indicator));
    }
    // Above 1.1 below the column level and not the top cell: no rise.
    for (int k = 1; k <= 12; ++k) Cactive[k] = 0;
    Cdebug[3] = 2.0;
    Bwaterlevel_rel[1] = 3.6;
    ActivityFlagsFromIndicator(1, 12);
    CHILD_EXPECT(Cactive[3] == 0);
    // The top cell rises whatever the level.
    Cdebug[4] = 2.0;
    ActivityFlagsFromIndicator(1, 12);
    CHILD_EXPECT(Cactive[4] == 2);
  });
}

TEST(CellActivity, UpwardClosureMakesEveryCellAboveAnActiveCellActive) {
  ExpectCleanChild([] {
    StartRow();
    const int before[12] = {0, 2, 0, 1, 0, 0, 0, 1, -2, 4, 1, 0};
    for (int c = 1; c <= 12; ++c) Cactive[c] = before[c - 1];
    ActivityUpwardClosure(1, 12);
    const int want[12] = {0, 2, 2, 2, 0, 0, 0, 1, -2, 4, 2, 2};
    for (int c = 1; c <= 12; ++c) CHILD_EXPECT(Cactive[c] == want[c - 1]);
  });
}

TEST(CellActivity, InactiveColumnRelaxesTowardsItsTopFace) {
  ExpectCleanChild([] {
    StartRow();
    for (int c = 1; c <= 12; ++c) Cactive[c] = c <= 4 ? 1 : 2;
    Bwaterlevel_rel[1] = 1.0;
    Bwaterlevel_rel[2] = 1.0;
    ActivityRelaxLevels(1, 12);
    CHILD_EXPECT_NEAR(Bwaterlevel_rel[1], 0.9 * 1.0 + 0.1 * 4.0, 1e-12);
    // All its cells active: the level stays.
    CHILD_EXPECT(Bwaterlevel_rel[2] == 1.0);
    // An inactive cell under an active one: halfway between their centres.
    Cactive[5] = 0;
    ActivityRelaxLevels(5, 8);
    CHILD_EXPECT_NEAR(Bwaterlevel_rel[2], 0.9 * 1.0 + 0.05 * (0.5 + 1.5), 1e-12);
  });
}

TEST(CellActivity, CellWithoutHorizontalNeighboursTakesTheForceAbove) {
  ExpectCleanChild([] {
    StartRow();
    SetSlopingFlow();
    // Cell 6, under the top two cells of the middle column, loses its
    // horizontal neighbours.
    Ccellw[6] = Ccelle[6] = 0;
    CHILD_EXPECT(ActivityCellForce(6) == 0.0);
    const double above = ActivityCellForce(8) + ActivityCellForce(7);
    CHILD_EXPECT(std::fabs(above) > 1.0);
    ActivityIndicatorPass(1, 12);
    const double want = 0.1 * std::fabs(above) / Fareaz[Csurfb[6]] / (1.0 + 1e-20 + Pres[6] * 1.0);
    CHILD_EXPECT_NEAR(Cdebug[6], want, 1e-12 * want);
  });
}

TEST(CellActivity, ZeroScalesGiveAHugeIndicator) {
  ExpectCleanChild([] {
    StartRow("F 236 1 0.01 0.0 0.0\n");
    SetSlopingFlow();
    ActivityIndicatorPass(1, 12);
    for (int c = 1; c <= 12; ++c) CHILD_EXPECT(Cdebug[c] > 1e10);
  });
}

TEST(CellActivity, LevelSmoothingKeepsTheFirstAndLastColumn) {
  ExpectCleanChild([] {
    StartRow();
    const struct {
      double l1, l2, l3, want2;
    } cases[] = {
        {5.0, 1.0, 5.0, 4.0},  // a dip: one bottom cell (1 m) below the lower neighbour
        {1.0, 9.0, 2.0, 2.0},  // a peak: cut to the higher neighbour
        {1.0, 2.0, 3.0, 2.0},  // a slope stays
    };
    for (const auto& c : cases) {
      Bwaterlevel_rel[1] = c.l1;
      Bwaterlevel_rel[2] = c.l2;
      Bwaterlevel_rel[3] = c.l3;
      ActivitySmoothLevels(1, 12);
      CHILD_EXPECT(Bwaterlevel_rel[1] == c.l1 && Bwaterlevel_rel[3] == c.l3);
      CHILD_EXPECT_NEAR(Bwaterlevel_rel[2], c.want2, 1e-12);
    }
  });
}

TEST(CellActivity, EmptyRangeOnlyResetsTheSentinel) {
  ExpectCleanChild([] {
    StartRow();
    SetSlopingFlow();
    for (int c = 0; c <= 12; ++c) {
      Cactive[c] = 7;
      Cdebug[c] = 0.5;
    }
    Bwaterlevel_rel[2] = 1.5;
    SetCellActivity(5, 4);
    CHILD_EXPECT(Cactive[0] == 0);
    for (int c = 1; c <= 12; ++c) CHILD_EXPECT(Cactive[c] == 7 && Cdebug[c] == 0.5);
    CHILD_EXPECT(Bwaterlevel_rel[2] == 1.5);
  });
}

// The stress computation's flags exist without the column levels of "F 236".
TEST(CellActivity, WithoutColumnLevelsTheCallEndsAfterTheClosure) {
  ExpectCleanChild([] {
    StartRow("F 248 1\n");
    CHILD_EXPECT(Bwaterlevel_rel.empty() && !Cactive.empty());
    SetCellActivity(1, 12);
    // With the levels at 0, pass 6 would have raised every cell to 1.
    for (int c = 1; c <= 12; ++c) CHILD_EXPECT(Cactive[c] == 0);
  });
}

// A flow that drives the upper cells: they rise to active over the calls and
// stay above the inactive lower part.
TEST(CellActivity, RepeatedCallsSettleWithActiveCellsOverInactiveOnes) {
  ExpectCleanChild([] {
    StartRow("F 236 1 0.01 0.0 0.0\n");
    SetSlopingFlow();
    for (int n = 0; n < 20; ++n) SetCellActivity(1, 12);
    for (int c = 1; c <= 12; ++c) {
      if (Ccellb[c] > 0 && Cactive[Ccellb[c]] >= 2) CHILD_EXPECT(Cactive[c] >= 2);
      CHILD_EXPECT(std::isfinite(Cdebug[c]));
    }
    CHILD_EXPECT(Cactive[4] >= 2 && Cactive[1] <= 1);
  });
}

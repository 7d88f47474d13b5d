// The outflow of the discharge groups beside the bed on the bundled channel:
// group 2 takes 5000 kg/s out through the 50 east faces of 0.2 m2 (Area 10),
// 5 of them on bottom cells.
#include <gtest/gtest.h>

#include <cmath>

#include "model/model.h"
#include "sediment/side_discharge_outflow.h"
#include "sediment/suspended_assembly.h"
#include "sediment_case.h"
#include "sediment_channel.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

void ClearColumns() {
  BSizeWork.zero();
  Bdischarge.zero();
}

// `BSizeWork`[size] of the five east columns is `each`, of every other
// column 0; with `discharge` the same for -`Bdischarge`.
void ExpectEastColumns(int size, double each, bool discharge, double tol = 1e-12) {
  int east = 0;
  for (int b = 1; b <= NoColumns; ++b) {
    const bool e = EastEnd(Bcell[b]);
    east += e;
    CHILD_EXPECT_NEAR(BSizeWork[size][b], e ? each : 0.0, tol);
    if (discharge) CHILD_EXPECT_NEAR(Bdischarge[b], e ? -each : 0.0, tol);
  }
  CHILD_EXPECT(east == 5);
}

// The channel with cleared columns, its water moving east at 0.25 m/s in
// the bottom cells and 0.5 m/s above.
void LoadMovingChannel() {
  LoadInflowChannel(1);
  ClearColumns();
  for (int c = 1; c <= NoCells; ++c) Cvelx[c] = Ccellb[c] == 0 ? 0.25 : 0.5;
}

void ExpectNoChange() {
  for (int b = 1; b <= NoColumns; ++b) CHILD_EXPECT(BSizeWork[1][b] == 0.0 && Bdischarge[b] == 0.0);
}

TEST(SideDischargeOutflow, SpreadByAreaOrByTheFaceOutflow) {
  struct Case {
    int zeroGradient;
    double each;  // per east bottom face
  };
  // Zero gradient: 10 by area (0.1 of 0.2 x 5000 / 10) and 47.37 by the
  // face's share 0.05 of S = 5 x 0.05 + 45 x 0.1 = 4.75.  Other values skip
  // the group.
  const Case cases[] = {{0, 100.0}, {1, 10.0 + 0.9 * 0.05 * 5000.0 / 4.75}, {2, 0.0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.zeroGradient);
    ExpectCleanChild([&] {
      LoadMovingChannel();
      OutflowWeight = 0.9;
      DischargeGroups[2].ZeroGradient = k.zeroGradient;
      SideDischargeOutflow(1);
      ExpectEastColumns(1, k.each, true, 1e-9);
      if (k.zeroGradient == 1)
        for (int b = 1; b <= NoColumns; ++b)
          if (EastEnd(Bcell[b])) CHILD_EXPECT_NEAR(BSizeWork[1][b], 57.37, 0.01);
    });
  }
}

TEST(SideDischargeOutflow, TheSecondSizeLeavesTheWaterBalanceAlone) {
  ExpectCleanChild([] {
    LoadInflowChannel(2);
    ClearColumns();
    SideDischargeOutflow(1);
    SideDischargeOutflow(2);
    ExpectEastColumns(1, 100.0, true);
    ExpectEastColumns(2, 100.0, true);
  });
}

// Group 2 from `timei`: 5 m3/s at 0 s, 10 m3/s at 100 s, the last row held.
TEST(SideDischargeOutflow, TheGroupDischargeFollowsTimei) {
  ExpectCleanChild([] {
    LoadInflowChannel(1, "F 33 60 1\n");
    NoTimeiRows = 2;
    TimeiTimes[0] = 0.0, TimeiTimes[1] = 100.0;
    TimeiSedRows[0][2] = 5.0, TimeiSedRows[1][2] = 10.0;
    TimeiSedFlag = 1;
    for (double t : {50.0, 150.0}) {
      ClearColumns();
      stime = t;
      SideDischargeOutflow(1);
      ExpectEastColumns(1, t == 50.0 ? 150.0 : 200.0, true, 1e-9);
    }
  });
}

// A tide: the group whose water leaves gives its bottom columns their
// outflow, the group whose water enters gives nothing here.  On the ebb the
// inflow group (west) takes the water out by area, as the flow's mass sinks
// take it, whatever its `ZeroGradient`; the outflow group (east) floods and
// brings its water in, by either rule.  The water still moves east, as
// when the tide has just turned.
TEST(SideDischargeOutflow, TheGroupWhoseWaterLeavesTakesTheOutflow) {
  struct Case {
    const char* name;
    double q1, q2;   // kg/s
    int zg1, zg2;    // `ZeroGradient` of groups 1 and 2
    double west, east;  // per bottom face
  };
  const Case cases[] = {
      {"flowing east", 5000, 5000, 0, 0, 0.0, 100.0},
      {"ebb", -5000, -5000, 0, 0, 100.0, 0.0},
      {"ebb, both zero gradient", -5000, -5000, 1, 1, 100.0, 0.0},
      {"slack water", 0, 0, 0, 0, 0.0, 0.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ExpectCleanChild([&] {
      LoadMovingChannel();
      DischargeGroups[1].Discharge = k.q1, DischargeGroups[2].Discharge = k.q2;
      DischargeGroups[1].ZeroGradient = k.zg1, DischargeGroups[2].ZeroGradient = k.zg2;
      SideDischargeOutflow(1);
      int west = 0, east = 0;
      for (int b = 1; b <= NoColumns; ++b) {
        const bool w = WestEnd(Bcell[b]), e = EastEnd(Bcell[b]);
        west += w, east += e;
        const double each = w ? k.west : e ? k.east : 0.0;
        CHILD_EXPECT_NEAR(BSizeWork[1][b], each, 1e-9);
        CHILD_EXPECT_NEAR(Bdischarge[b], -each, 1e-9);
      }
      CHILD_EXPECT(west == 5 && east == 5);
    });
  }
}

TEST(SideDischargeOutflow, InflowGroupsGiveNothingBlockBoundariesTheirOutflow) {
  ExpectCleanChild([] {
    LoadInflowChannel(1);
    ClearColumns();
    DischargeGroups[2].Inflow = 1;
    SideDischargeOutflow(1);
    ExpectNoChange();
    // Entries on the bottom cell of column 100 and on the cell above it;
    // only an outflowing entry on a bottom cell counts.
    const int c = Bcell[100];
    NoNestEntries = 3;
    NestCell[1] = c, NestFlux[1] = -0.05;
    NestCell[2] = c, NestFlux[2] = 0.05;
    NestCell[3] = Ccellt[c], NestFlux[3] = -0.05;
    SideDischargeOutflow(1);
    for (int b = 1; b <= NoColumns; ++b) CHILD_EXPECT_NEAR(BSizeWork[1][b], b == 100 ? 50.0 : 0.0, 1e-12);
    // The water balance of the column is the groups' only.
    CHILD_EXPECT(Bdischarge[100] == 0.0);
    // A cell outside the list adds nothing.
    NestCell[1] = NoCells + 1;
    BSizeWork.zero();
    SideDischargeOutflow(1);
    for (int b = 1; b <= NoColumns; ++b) CHILD_EXPECT(BSizeWork[1][b] == 0.0);
  });
}

// "F 37" 2 has no outflow coefficient, but a step still books the groups'
// water in `Bdischarge`: in at the west columns, out at the east ones, where
// the boundary bed correction ("F 222") looks for outflow columns.
TEST(SideDischargeOutflow, PickUpRunsBookTheOutflowWater) {
  ExpectCleanChild([] {
    LoadInflowChannel(1, "F 37 2\nF 64 1\nN 0 1 1.0\nS 1 0.0002 0.02\nF 33 60 1\n");
    CHILD_EXPECT(SedimentMode == 2);
    CellFirst = 1, CellLast = NoCells, SurfStart = 1, SurfEnd = NoSurfaces, ColumnStart = 1, ColumnEnd = NoColumns;
    for (int b = 1; b <= NoColumns; ++b) BSizeWork[1][b] = Bdischarge[b] = 7.0;
    CHILD_EXPECT(AssembleSuspendedSediment());
    int west = 0, east = 0;
    for (int b = 1; b <= NoColumns; ++b) {
      const int c = Bcell[b];
      west += WestEnd(c), east += EastEnd(c);
      CHILD_EXPECT_NEAR(Bdischarge[b], WestEnd(c) ? 100.0 : EastEnd(c) ? -100.0 : 0.0, 1e-9);
      CHILD_EXPECT(BSizeWork[1][b] == 7.0);
    }
    CHILD_EXPECT(west == 5 && east == 5);
  });
}

}  // namespace

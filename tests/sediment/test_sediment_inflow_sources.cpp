// Sediment sources of the discharge groups on the bundled channel: group 1
// brings 5000 kg/s through the 50 west faces of 0.2 m2 (Area 10), group 2
// takes it out at the east end; TimeStep 60, "F 37" 2.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "files/unstruc.h"
#include "grid/interpolate_variables.h"
#include "model/alloc.h"
#include "model/model.h"
#include "sediment/sediment_inflow_sources.h"
#include "sediment_case.h"
#include "sediment_channel.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/engine_stage.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Cap and Csource gained by every cell: `cap` and `source` in the west
// cells, nothing elsewhere.
void ExpectOneSizeGain(double cap, double source) {
  int west = 0;
  for (int c = 1; c <= NoCells; ++c) {
    const bool w = WestEnd(c);
    west += w;
    CHILD_EXPECT_NEAR(Cap[c], w ? cap : 0.0, 1e-12);
    CHILD_EXPECT_NEAR(Csource[c], w ? source : 0.0, 1e-12);
  }
  CHILD_EXPECT(west == 50);
}

// `Bdischarge` of the five west columns, 0 in every other.
void ExpectColumnInflow(double q) {
  int west = 0;
  for (int b = 1; b <= NoColumns; ++b) {
    const bool w = WestEnd(Bcell[b]);
    west += w;
    CHILD_EXPECT_NEAR(Bdischarge[b], w ? q : 0.0, 1e-12);
  }
  CHILD_EXPECT(west == 5);
}

TEST(SedimentInflowSources, OneSizeFromTheMDataSet) {
  for (int mode : {2, 0}) {
    SCOPED_TRACE(mode);
    ExpectCleanChild([&] {
      LoadInflowChannel(1, "M 1 1 0.001\n");
      SedimentMode = mode;
      SedimentInflowSourcesOneSize();
      ExpectOneSizeGain(100.0, 0.1);
      ExpectColumnInflow(100.0);
      // 5000 kg/s x 60 s x 0.001 x 2.65.
      CHILD_EXPECT_REL(InflowMass, 795.0, 1e-9);
      CHILD_EXPECT_REL(SizeInflowMass[1], 795.0, 1e-9);
    });
  }
}

TEST(SedimentInflowSources, WithoutAConcentrationTheWaterStillDilutes) {
  ExpectCleanChild([] {
    LoadInflowChannel(1);
    SedimentInflowSourcesOneSize();
    ExpectOneSizeGain(100.0, 0.0);
    ExpectColumnInflow(100.0);
    CHILD_EXPECT(InflowMass == 0.0);
  });
}

// A group that the discharge rule makes an outflow group brings nothing.
TEST(SedimentInflowSources, ANegativeDischargeBringsNothing) {
  ExpectCleanChild([] {
    LoadInflowChannel(1, "M 1 1 0.001\n");
    DischargeGroups[1].Discharge = -5000.0;
    SedimentInflowSourcesOneSize();
    ExpectOneSizeGain(0.0, 0.0);
    CHILD_EXPECT(InflowMass == 0.0);
  });
}

// The flood of a tide: both groups at -5000 kg/s.  The ebbing inflow group
// (west) brings nothing; the outflow group (east) brings its water in as an
// inflow group does, shared by its outflow rule, with its own "M" value, or
// clear water when the discharges come from `timei` (whose sediment columns
// belong to the inflow groups only).  With a zero gradient and the water
// still leaving at 0.25 m/s in the bottom cells and 0.5 m/s above, as just
// after the turn, a tenth comes in by area and the rest by those
// velocities: 10 + 0.9 x 5000 x 0.05 / 4.75 on a bottom face, 10 + 0.9 x
// 5000 x 0.1 / 4.75 on the others.
TEST(SedimentInflowSources, AFloodingOutflowGroupBringsItsWaterIn) {
  struct Case {
    const char* name;
    const char* extra;
    bool series;
    int zeroGradient;
    double bottom, above, Cg;  // water per east face (kg/s), concentration
  };
  const double zgBottom = 10.0 + 0.9 * 5000.0 * 0.05 / 4.75, zgAbove = 10.0 + 0.9 * 5000.0 * 0.1 / 4.75;
  const Case cases[] = {
      {"M value", "M 2 1 0.002\n", false, 0, 100.0, 100.0, 0.002},
      {"timei: clear water", "", true, 0, 100.0, 100.0, 0.0},
      {"zero gradient", "M 2 1 0.002\n", false, 1, zgBottom, zgAbove, 0.002},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ExpectCleanChild([&] {
      LoadInflowChannel(1, k.extra);
      for (int c = 1; c <= NoCells; ++c) Cvelx[c] = Ccellb[c] == 0 ? 0.25 : 0.5;
      DischargeGroups[2].ZeroGradient = k.zeroGradient;
      DischargeGroups[1].Discharge = DischargeGroups[2].Discharge = -5000.0;
      if (k.series) {
        CHILD_EXPECT(AllocateTimeiTables());
        TimeiSedFlag = 1;
        NoTimeiRows = 2;
        TimeiTimes[0] = 0.0, TimeiTimes[1] = 100.0;
        for (int r : {0, 1}) TimeiSedRows[r][1] = TimeiSedRows[r][2] = -5.0;
        stime = 50.0;
      }
      SedimentInflowSourcesOneSize();
      double water = 0.0;
      for (int c = 1; c <= NoCells; ++c) {
        const double m = EastEnd(c) ? (Ccellb[c] == 0 ? k.bottom : k.above) : 0.0;
        water += Cap[c];
        CHILD_EXPECT_NEAR(Cap[c], m, 1e-9);
        CHILD_EXPECT_NEAR(Csource[c], m * k.Cg, 1e-12);
      }
      CHILD_EXPECT_NEAR(water, 5000.0, 1e-9);
      for (int b = 1; b <= NoColumns; ++b) CHILD_EXPECT_NEAR(Bdischarge[b], EastEnd(Bcell[b]) ? k.bottom : 0.0, 1e-9);
      // 5000 kg/s x 60 s x Cg x 2.65.
      CHILD_EXPECT_NEAR(InflowMass, 795000.0 * k.Cg, 1e-9);
      CHILD_EXPECT_NEAR(SizeInflowMass[1], 795000.0 * k.Cg, 1e-9);
    });
  }
}

// The fast driver ("F 170" 1) reads a negative series value as no value
// and runs on the records' 5000 kg/s: no tide, the water comes in at the
// west end as its flow brings it.
TEST(SedimentInflowSources, TheFastDriverTakesANegativeSeriesValueAsNone) {
  ExpectCleanChild([] {
    LoadInflowChannel(1);
    FastSolver = 1;
    CHILD_EXPECT(AllocateTimeiTables());
    TimeiSedFlag = 1;
    NoTimeiRows = 2;
    TimeiTimes[0] = 0.0, TimeiTimes[1] = 100.0;
    for (int r : {0, 1}) TimeiSedRows[r][1] = TimeiSedRows[r][2] = -5.0;
    stime = 50.0;
    SedimentInflowSourcesOneSize();
    ExpectOneSizeGain(100.0, 0.0);
    ExpectColumnInflow(100.0);
  });
}

TEST(SedimentInflowSources, SeveralSizesOneCallPerSize) {
  ExpectCleanChild([] {
    LoadInflowChannel(2, "M 1 1 0.001\nM 1 2 0.002\n");
    SedimentInflowSources(1);
    ExpectColumnInflow(100.0);
    SedimentInflowSources(2);
    // The water inflow of the columns is added once, in the call for size 1.
    ExpectColumnInflow(100.0);
    for (int c = 1; c <= NoCells; ++c) {
      const bool w = WestEnd(c);
      CHILD_EXPECT_NEAR(CapSize[1][c], w ? 100.0 : 0.0, 1e-12);
      CHILD_EXPECT_NEAR(CsourceSize[1][c], w ? 0.1 : 0.0, 1e-12);
      CHILD_EXPECT_NEAR(CapSize[2][c], w ? 100.0 : 0.0, 1e-12);
      CHILD_EXPECT_NEAR(CsourceSize[2][c], w ? 0.2 : 0.0, 1e-12);
      CHILD_EXPECT(Cap[c] == 0.0);
    }
    CHILD_EXPECT_REL(SizeInflowMass[1], 795.0, 1e-9);
    CHILD_EXPECT_REL(SizeInflowMass[2], 1590.0, 1e-9);
    CHILD_EXPECT_REL(InflowMass, 2385.0, 1e-9);
  });
}

TEST(SedimentInflowSources, SeveralSizesWithoutASedimentRunAddNothing) {
  ExpectCleanChild([] {
    LoadInflowChannel(2, "M 1 1 0.001\n");
    SedimentMode = 0;
    SedimentInflowSources(1);
    bool untouched = InflowMass == 0.0;
    for (int c = 1; c <= NoCells; ++c) untouched = untouched && CapSize[1][c] == 0.0 && CsourceSize[1][c] == 0.0;
    for (int b = 1; b <= NoColumns; ++b) untouched = untouched && Bdischarge[b] == 0.0;
    CHILD_EXPECT(untouched);
  });
}

// The sediment columns of `timei`: D rows of 4 and 6 m3/s and a
// concentration of 0.001 and 0.003 at 0 and 100 s, read at 50 s.
TEST(SedimentInflowSources, TimeSeriesValues) {
  ExpectCleanChild([] {
    LoadInflowChannel(1, "M 1 1 0.5\n");
    CHILD_EXPECT(AllocateTimeiTables());
    TimeiSedFlag = 1;
    NoTimeiRows = 2;
    TimeiTimes[0] = 0.0;
    TimeiTimes[1] = 100.0;
    TimeiSedRows[0][1] = 4.0;
    TimeiSedRows[1][1] = 6.0;
    TimeiSedGroups[0][1] = 0.001;
    TimeiSedGroups[1][1] = 0.003;
    stime = 50.0;
    SedimentInflowSourcesOneSize();
    ExpectOneSizeGain(100.0, 0.2);
    CHILD_EXPECT_REL(InflowMass, 5000.0 * 60.0 * 0.002 * 2.65, 1e-9);
  });
}

// "F 202 1 0.05": shares by ln(30 z / 0.05), z the cell centre above the bed.
TEST(SedimentInflowSources, LogarithmicDistribution) {
  ExpectCleanChild([] {
    LoadInflowChannel(1, "M 1 1 0.001\nF 202 1 0.05\n");
    SedimentInflowSourcesOneSize();
    double sum = 0.0;
    for (int c = 1; c <= NoCells; ++c) {
      if (!WestEnd(c)) continue;
      sum += Cap[c];
      if (Ccellb[c] == 0) CHILD_EXPECT_REL(Cap[c] / Cap[c + 9], std::log(30.0) / std::log(570.0), 1e-12);
    }
    CHILD_EXPECT_NEAR(sum, 5000.0, 1e-9);
    CHILD_EXPECT_REL(InflowMass, 795.0, 1e-9);
  });
}

// A roughness not above 0 has no logarithm: the plain distribution.
TEST(SedimentInflowSources, LogarithmicWithoutRoughnessIsPlain) {
  ExpectCleanChild([] {
    LoadInflowChannel(1, "M 1 1 0.001\nF 202 1 0\n");
    SedimentInflowSourcesOneSize();
    ExpectOneSizeGain(100.0, 0.1);
  });
}

}  // namespace

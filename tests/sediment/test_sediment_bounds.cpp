// What a sediment step may do to the bed: a change that is not finite, or
// larger than the flow depth of its column, ends the run with the step, the
// column and its cell, before the grid is moved; and the flow's continuity
// refusal that follows a bed which closed the inflow names that cause, not
// the discharges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "flow/water_solve_refusals.h"
#include "model/model.h"
#include "model/runstate.h"
#include "sediment/bed_change_bound.h"
#include "sediment/sediment_startup.h"
#include "sediment_run.h"
#include "support/child.h"

using namespace telvo::test;

// A step of 1e6 s on the sediment channel (no flow computed, "F 68" 2): the
// inflow's sand settles metres thick in one step in water 1 m deep.  Before,
// the run went on with such a bed and ended with exit 0; the case,
// an 11-day step on the trench, buried the inflow groups and was then
// reported as a continuity error of the discharges.
TEST(SedimentBounds, BedChangeBeyondTheFlowDepthEndsTheRun) {
  TempDir d;
  WriteFile(d.file("result"), "the result of an earlier run\n");
  const EngineRun r = RunSedimentChannel(d.path, "US", "F 68 2\nF 33 1e6 1\nK 1 3 50000\nM 1 1 0.01\n");
  EXPECT_EQ(r.status, 1) << r.out;
  const std::string log = ReadFile(d.file("boogie"));
  const std::string last = LastLine(log);
  EXPECT_EQ(last.rfind("Error in sediment step 1: the bed of column (", 0), 0u) << last;
  EXPECT_NE(last.find(" m, more than the flow depth of "), std::string::npos) << last;
  EXPECT_TRUE(EndsWith(last, " m: shorten the time step (F 33, 1e+06 s) or check the sediment inflow")) << last;
  EXPECT_NE(r.out.find(last + "\n"), std::string::npos) << r.out;
  EXPECT_EQ(log.find("Time: 1000000"), std::string::npos) << "the step moved the grid";
  EXPECT_EQ(ReadFile(d.file("result")), "the result of an earlier run\n");
  EXPECT_FALSE(FileExists(d.file("con2res")));
}

// The bound itself: a change up to the depth passes, one beyond it or one
// that is not a number is refused with the column's place.
TEST(SedimentBounds, TheBoundOfOneColumn) {
  ExpectCleanChild([] {
    using namespace telvo;
    LoadSedimentChannel("K 1 0\n");
    SedimentStartup();
    CHILD_EXPECT(NoColumns > 0 && !BedMove.empty());
    const int col = NoColumns / 2;
    Iter = 4;
    const double depth = 1.0;  // ten layers of 0.1 m
    for (const double dz : {0.0, 0.999 * depth, -0.999 * depth}) {
      BedMove[col] = dz;
      CHILD_EXPECT(BedChangeWithinBound());
    }
    for (const double dz : {1.01 * depth, -1.01 * depth, std::nan(""), std::numeric_limits<double>::infinity()}) {
      BedMove[col] = dz;
      ErrorFlag = 0;
      CHILD_EXPECT(!BedChangeWithinBound());
      CHILD_EXPECT(ErrorFlag == 1);
      const std::string place = "Error in sediment step 4: the bed of column (" + std::to_string(Bgridi[col]) + "," +
                                std::to_string(Bgridj[col]) + ") under cell " + std::to_string(Bcell[col]) +
                                " changes by ";
      CHILD_EXPECT(GetMessageText().rfind(place, 0) == 0);
    }
  });
}

// A discharge group with a discharge and no face left: the refusal says so,
// and in a sediment run which step closed it, instead of asking for every
// group's discharge.
TEST(SedimentBounds, ContinuityRefusalNamesTheClosedGroups) {
  const struct {
    int sediment;  // SedimentBusyFlag
    std::string reason;
  } cases[] = {
      {1,
       "Error in continuity: inflow 0 kg/s and outflow 5000 kg/s differ: the bed of sediment step 3 closed "
       "discharge group 1: check its time step (F 33) and sediment inflow"},
      {0, "Error in continuity: inflow 0 kg/s and outflow 5000 kg/s differ: discharge group 1 has a discharge but no "
          "face"},
  };
  for (const auto& c : cases) {
    const std::string log = ExpectCleanChild([&] {
      using namespace telvo;
      LoadSedimentChannel("");
      Iter = 3;
      SedimentBusyFlag = c.sediment;
      DischargeGroups[1].NoSurfaces = 0;
      CHILD_EXPECT(WaterSolveRefused());
      CHILD_EXPECT_TEXT(GetMessageText(), c.reason);
      SedimentBusyFlag = 0;
    });
    EXPECT_TRUE(EndsWith(log, "\n" + c.reason + "\n")) << log;
  }
}

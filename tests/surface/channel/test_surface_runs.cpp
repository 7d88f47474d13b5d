// Whole runs of the free-surface update on the channel: the default method
// with a reference cell on a flat and a sloping bed and beside a dry bank,
// the uniform shift with a level series, a dry reference cell, every method
// in both drivers and the values that no driver updates.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "model/model.h"
#include "model/pause.h"
#include "runctl/startup.h"
#include "support/bounded_wait.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/flow_runs.h"
#include "support/table_parts.h"
#include "surface/surface.h"
#include "surface_runs.h"

using namespace telvo;
using namespace telvo::test;

namespace {

const char* ReferenceCellLines = "F 36 0\nG 6 1500 0 0 1.0 0.01\nF 91 51 4\nK 1 5000 10\n";

}  // namespace

TEST(SurfaceRuns, FlatChannelFallsWithTheFrictionSlope) {
  TempDir d;
  CopySurfaceChannel(d.path, ReferenceCellLines);
  const EngineRun run = RunEngine(d.path);
  EXPECT_EQ(run.status, 0) << run.out;
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_TRUE(InOrder(log, {"G 6 reference indexes: 51 4 0 0\n", "Solution converged\n"})) << log;
  EXPECT_EQ(log.find("Error in continuity"), std::string::npos);
  const double slope = -SurfaceSlope(ReadGridPoints(d.file("koordina.t")), 20, 80);
  EXPECT_NEAR(slope, 1.28e-4, 0.4 * 1.28e-4);
  EXPECT_NEAR(slope, StricklerSlope, 0.4 * StricklerSlope);
  const double rigid = -0.000101937 * RigidLidTopPressureSlope();
  EXPECT_NEAR(slope, rigid, 0.1 * rigid);
  ExpectCleanChild(d.path, [] {
    CHILD_EXPECT(LoadRunGrid());
    // The reference cell keeps the level it had at the first update.
    CHILD_EXPECT_NEAR(Czcenter[1500] + Ckdist[1500], 1.0, 0.001);
    ExpectSectionDischarges();
  });
}

// Cell 1250 tops column (26, 4); one "timei" row holds the level at 1.2 m.
// The times of `boogie-t` are the driver's clock, one time step per outer
// iteration: the update takes no clock step of its own, which would count
// each step twice (20, 40, 60).
TEST(SurfaceRuns, UniformShiftFollowsTheLevelSeries) {
  TempDir d;
  CopySurfaceChannel(d.path, "F 36 3\nF 91 26 4\nF 17 10\nF 33 10 5\nF 105 1\nF 224 1e6\nF 1 E\nK 1 3 50000\n");
  WriteFile(d.file("timei"), "I 0 0 0 0 1.2\n");
  const EngineRun run = RunEngine(d.path);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(ReadFile(d.file("boogie-t")),
            "Time     dh    Czcenter   Ckdist   iSurfLocal  iPres  jPres   zval   ZRef\n"
            "10.000000 0.200000 0.950000 0.050000 1250 26 4 1.200000 1.200000\n"
            "20.000000 0.000000 1.140000 0.060000 1250 26 4 1.200000 1.200000\n"
            "30.000000 0.000000 1.140000 0.060000 1250 26 4 1.200000 1.200000\n");
  const std::vector<GridPoint> points = ReadGridPoints(d.file("koordina.t"));
  EXPECT_EQ(points.size(), 306u);
  for (const GridPoint& p : points) EXPECT_EQ(p.surface, 1.2) << p.i << " " << p.j;
}

// The shift is the same for every point: a surface at the friction slope
// keeps it while the reference point follows the series' level.
TEST(SurfaceRuns, UniformShiftKeepsTheShapeItStartsFrom) {
  const auto start = [](double x, double) { return 1.0 + StricklerSlope * (100.0 - x); };
  TempDir d;
  CopySurfaceChannel(d.path, "F 36 3\nF 91 26 4\nF 17 10\nF 33 10 5\nF 105 1\nF 224 1e6\nK 1 3 50000\n",
                     ChannelKoordina([](double, double) { return 0.0; }, start));
  WriteFile(d.file("timei"), "I 0 0 0 0 1.2\n");
  const EngineRun run = RunEngine(d.path);
  EXPECT_EQ(run.status, 0) << run.out;
  const std::vector<GridPoint> points = ReadGridPoints(d.file("koordina.t"));
  EXPECT_EQ(points.size(), 306u);
  // Point (26, 4) lies at x = 50 m; the files carry six decimals.
  const double dh = 1.2 - start(50.0, 0.0);
  for (const GridPoint& p : points) EXPECT_NEAR(p.surface, start(p.x, p.y) + dh, 2e-6) << p.i << " " << p.j;
  EXPECT_NEAR(-SurfaceSlope(points, 20, 80), StricklerSlope, 1e-7);
}

// The drivers call the update for "F 36" 2 to 10 (and 0 with a reference
// cell) only: 45 and 200 select the pressure method in the update, but no
// driver calls it, and the surface stays as it starts.
TEST(SurfaceRuns, DriversCallTheUpdateForTwoToTenOnly) {
  const struct {
    const char* lines;
    int updates;
  } cases[] = {
      {"F 36 2\n", 2},
      {"F 36 45\n", 0},
      {"F 36 200\n", 0},
      {"F 36 45\nF 170 1\n", 0},
      {"F 36 200\nF 170 1\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    TempDir d;
    CopySurfaceChannel(d.path, std::string("G 6 1500 0 0 1.0 0.01\nF 91 51 4\nF 224 1e6\nK 1 20 50000\n") + c.lines);
    const EngineRun run = RunEngine(d.path);
    EXPECT_EQ(run.status, 0) << run.out;
    // One rebuild by the run letters, one per update.
    const std::string log = ReadFile(d.file("boogie"));
    EXPECT_EQ(Count(log, "End of Unstructure"), 1 + c.updates) << log;
  }
}

namespace {

// Column (26, 4) has its four corners (25..26, 3..4) on a 1.5 m bed.
std::string DryReferenceKoordina() {
  return ChannelKoordina(
      [](double x, double y) {
        const bool corner = (std::fabs(x - 48) < 1e-6 || std::fabs(x - 50) < 1e-6) &&
                            (std::fabs(y - 4) < 1e-6 || std::fabs(y - 6) < 1e-6);
        return corner ? 1.5 : 0.0;
      },
      [](double, double) { return 1.0; });
}

const char* DryReferenceLines = "F 36 2\nF 91 26 4\nF 224 1e6\nK 1 30 50000\nF 2 UYW\n";

}  // namespace

TEST(SurfaceRuns, DryReferenceCellIsReportedAndTheRunGoesOn) {
  TempDir d;
  CopySurfaceChannel(d.path, DryReferenceLines, DryReferenceKoordina());
  const EngineRun run = RunEngine(d.path);
  EXPECT_EQ(run.status, 0) << run.out;
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_EQ(Count(log, "Error 1 in Surface update, reference cell 26 4 is dry\n"), 3) << log;
  EXPECT_EQ(log.find("Error 2"), std::string::npos);
  EXPECT_EQ(Count(log, "End of Unstructure"), 1) << log;
}

// On a worker that can be released, the update holds at pause point 11
// until Go, counted among the workers held as at every pause point.
TEST(SurfaceRuns, DryReferenceCellHoldsAtPausePointElevenUntilGo) {
  TempDir d;
  CopySurfaceChannel(d.path, std::string(DryReferenceLines) + "K 1 10 50000\n", DryReferenceKoordina());
  ExpectCleanChild(d.path, [] {
    InteractivePauses = 1;
    MarkEngineWorker();
    std::atomic<int> seen{0};
    std::atomic<bool> ran{false};
    std::thread go([&] {
      const auto ended = [&]() -> std::string {
        return ran ? "the run ended before it: " + LastLine(ReadFile("boogie")) : "";
      };
      if (EXPECT_WAIT_UNTIL("pause point 11",
                            [] {
                              return PauseFlag == 11 && GetMessageText() == "PauseFlag = 11" &&
                                     WorkerHeldAtPausePoint();
                            },
                            ended))
        seen = GetModeText() == "Error, reference cell 26 4 is dry      " ? 1 : 2;
      else
        InteractivePauses = 0;  // a later dry reference goes on: nothing is left to press Go
      PauseFlag = 0;
    });
    StartUpToAllocation(ReadFile("control"));
    CHILD_EXPECT(RunLetters());
    ran = true;
    go.join();
    CHILD_EXPECT(seen == 1);
    CHILD_EXPECT(Iter == 10 && ErrorFlag == 0 && NoSurfaceUpdates == 0);
  });
}

// A request of the user made just before the reference cell is found dry
// (one inner iteration) is kept: pause point 11 does not write over it, and
// the request holds at its own point.
TEST(SurfaceRuns, DryReferenceCellKeepsARequestMadeJustBefore) {
  TempDir d;
  CopySurfaceChannel(d.path, DryReferenceLines, DryReferenceKoordina());
  ExpectCleanChild(d.path, [] {
    StartUpToAllocation(ReadFile("control"));
    InteractivePauses = 1;
    MarkEngineWorker();
    RequestPause(100);
    std::atomic<bool> returned{false}, overwritten{false};
    std::thread watch([&] {
      EXPECT_WAIT_UNTIL("the update's return or pause point 11", [&] { return returned || PauseFlag == 11; });
      // Go, as the user would press it, so that the update returns.
      if (PauseFlag == 11) {
        overwritten = true;
        PauseFlag = 0;
      }
    });
    surface();
    returned = true;
    watch.join();
    CHILD_EXPECT(!overwritten && PauseFlag == 100);
    CHILD_EXPECT(GetModeText() == "Error, reference cell 26 4 is dry      ");
  });
}

// With its group known, a dry reference cell takes the middle face of the
// group; dry as well, the run ends.
TEST(SurfaceRuns, DryReferenceWhoseGroupIsDryEndsTheProcess) {
  TempDir d;
  CopySurfaceChannel(d.path, DryReferenceLines, DryReferenceKoordina());
  const ChildResult r = RunInChild(d.path, [] {
    StartUpToAllocation(ReadFile("control"));
    RefGroup = 2;
    DischargeGroups[2].NoSurfaces = 1;
    DischargeGroups[2].Surfaces[0] = 0;
    surface();
  });
  EXPECT_EQ(r.status, 251) << r.failures;
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), "Error 2 in Surface update, reference cell is dry\n"));
}

// Every surface method runs in both drivers; "F 152" cannot go with a
// moving surface.
// An engine run a method: the table in parts that ctest runs side by side.
class SurfaceRunsEveryMethod : public testing::TestWithParam<int> {};
TEST_P(SurfaceRunsEveryMethod, RunsInBothDrivers) {
  const struct {
    const char* lines;
    int status;
    const char* line;
  } cases[] = {
      {"F 36 0\nF 91 51 4\n", 0, nullptr},
      {"F 36 2\n", 0, nullptr},
      {"F 36 3\n", 0, nullptr},
      {"F 36 45\n", 0, nullptr},
      {"F 36 0\nF 91 51 4\nF 170 1\n", 0, nullptr},
      {"F 36 2\nF 170 1\n", 0, nullptr},
      {"F 36 3\nF 170 1\n", 0, nullptr},
      {"F 36 4\n", 0, nullptr},
      {"F 36 7\n", 0, nullptr},
      {"F 36 8\n", 0, nullptr},
      {"F 36 9\n", 0, nullptr},
      {"F 36 10\n", 0, nullptr},
      {"F 36 4\nF 170 1\n", 0, nullptr},
      {"F 36 7\nF 170 1\n", 0, nullptr},
      {"F 36 8\nF 170 1\n", 0, nullptr},
      {"F 36 9\nF 170 1\n", 0, nullptr},
      {"F 36 10\nF 170 1\n", 0, nullptr},
      {"F 116 1\n", 0, nullptr},
      {"F 36 2\nF 152 2\n", 255,
       "The combination F 152 > 0 and a moving water surface is not possible: the surface update rebuilds the cell "
       "list without the grid levels, line 26: F 152 0 with the F 36 2 of line 25 expected, found 2\n\n"},
  };
  size_t row = 0;
  for (const auto& c : cases) {
    if (!InPart(row++, GetParam(), 4)) continue;
    SCOPED_TRACE(c.lines);
    TempDir d;
    CopySurfaceChannel(d.path, std::string("G 6 1500 0 0 1.0 0.01\n") + c.lines + "K 1 2 50000\n");
    const EngineRun run = RunEngine(d.path);
    EXPECT_EQ(run.status, c.status) << run.out;
    const std::string log = ReadFile(d.file("boogie"));
    if (c.line)
      EXPECT_TRUE(log.find(c.line) != std::string::npos) << log;
    else
      EXPECT_EQ(log.find("is not available yet"), std::string::npos) << log;
  }
}
INSTANTIATE_TEST_SUITE_P(SurfaceRuns, SurfaceRunsEveryMethod, testing::Range(0, 4));

// The bed falls with the friction slope: the depth stays 1 m.
TEST(SurfaceRuns, SlopingBedKeepsItsDepth) {
  TempDir d;
  const auto bed = [](double x, double) { return 1.28e-4 * (100.0 - x); };
  CopySurfaceChannel(d.path, ReferenceCellLines,
                     ChannelKoordina(bed, [&](double x, double y) { return bed(x, y) + 1.0; }));
  const EngineRun run = RunEngine(d.path);
  EXPECT_EQ(run.status, 0) << run.out;
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_NE(log.find("Solution converged\n"), std::string::npos) << log;
  const std::vector<GridPoint> points = ReadGridPoints(d.file("koordina.t"));
  int checked = 0;
  for (const GridPoint& p : points)
    if (p.x >= 10 && p.x <= 90) {
      EXPECT_NEAR(p.surface - p.bed, 1.0, 0.010) << p.x << " " << p.y;
      ++checked;
    }
  EXPECT_EQ(checked, 41 * 6);
  const double slope = -SurfaceSlope(points, 20, 80);
  EXPECT_NEAR(slope, 1.28e-4, 0.4 * 1.28e-4);
  ExpectCleanChild(d.path, [] {
    CHILD_EXPECT(LoadRunGrid());
    ExpectSectionDischarges();
  });
}

namespace {

// Lines j = 5 and 6 (y = 8 and 10 m) on a 1.5 m bank above the 1 m water.
bool OnSurfaceBank(double y) { return y > 7.999; }

// No cell in row j = 6, a positive volume in every cell and no top-face
// corner below the corner under it.
void ExpectSoundCells(const char* when) {
  for (int i = 0; i < GridZ.dim(0); ++i)
    if ((int)GridZ[i][6][0] != 0) ChildFail(__FILE__, __LINE__, std::string(when) + ": a cell in row j = 6");
  for (int c = 1; c <= NoCells; ++c) {
    if (!(Volume[c] > 0)) ChildFail(__FILE__, __LINE__, std::string(when) + ": a cell without volume");
    const int bottom[4] = {Cpoint1[c], Cpoint2[c], Cpoint3[c], Cpoint4[c]};
    const int top[4] = {Cpoint5[c], Cpoint6[c], Cpoint7[c], Cpoint8[c]};
    for (int k = 0; k < 4; ++k)
      if (Pointz[top[k]] < Pointz[bottom[k]])
        ChildFail(__FILE__, __LINE__, std::string(when) + ": a top corner below its bottom corner");
  }
}

}  // namespace

TEST(SurfaceRuns, DryBankStaysDry) {
  TempDir d;
  CopySurfaceChannel(d.path, ReferenceCellLines,
                     ChannelKoordina([](double, double y) { return OnSurfaceBank(y) ? 1.5 : 0.0; },
                                     [](double, double) { return 1.0; }));
  ExpectCleanChild(d.path, [] {
    StartUpToAllocation(ReadFile("control"));
    static int updates = 0;
    SurfaceUpdateHook = [] {
      ++updates;
      ExpectSoundCells("after an update");
    };
    CHILD_EXPECT(RunLetters());
    CHILD_EXPECT(updates >= 3);
    CHILD_EXPECT(ReadFile("boogie").find("Solution converged\n") != std::string::npos);
    for (int i = 0; i < GridZ.dim(0); ++i)
      for (int j : {5, 6})
        if (!(GridZ[i][j][NoGridLinesK] < GridZ[i][j][1]) && GridZ[i][j][1] > 1.0)
          ChildFail(__FILE__, __LINE__, "a bank point's surface above its bed");
  });
  ExpectCleanChild(d.path, [] {
    CHILD_EXPECT(LoadRunGrid());
    ExpectSoundCells("in unstruc");
    ExpectSectionDischarges();
  });
}

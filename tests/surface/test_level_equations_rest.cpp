// The level-correction methods on the channel with the water at rest and a
// "timei" level 5 cm above the surface: only the reference column is held,
// so only its four corner points move, by a quarter of the 5 cm each (times
// the relaxation), and each call rebuilds the cell list once.  No call
// allocates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "channel_at_rest.h"
#include "files/timei.h"
#include "model/model.h"
#include "solvers/multigrid.h"
#include "support/allocation_count.h"
#include "support/child.h"
#include "surface/surface.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The channel at rest with the level row.
void ChannelAtRestWithLevelRow(const std::string& extra) {
  WriteFile("timei", "I 0 0 0 0 1.05\n");
  ChannelAtRest("F 17 10\n" + extra);
  CHILD_EXPECT(ReadTimei() == 0 && NoTimeiRows == 1);
}

bool ReferenceCorner(int i, int j) { return (i == 25 || i == 26) && (j == 3 || j == 4); }

// One update: the reference column's corners rise by `rise`, nothing else
// moves, one rebuild.
void ExpectOnlyTheReferenceCornersRise(double rise) {
  const int nk = NoGridLinesK;
  const int ni = GridZ.dim(0), nj = GridZ.dim(1);
  std::vector<double> z((size_t)ni * nj);
  for (int i = 0; i < ni; ++i)
    for (int j = 0; j < nj; ++j) z[(size_t)i * nj + j] = GridZ[i][j][nk];
  const int rebuilds = Rebuilds();
  surface();
  CHILD_EXPECT(ErrorFlag == 0 && Rebuilds() == rebuilds + 1);
  double worst = 0.0, corner = 0.0;
  int corners = 0;
  for (int i = 0; i < ni; ++i)
    for (int j = 0; j < nj; ++j) {
      const double dz = GridZ[i][j][nk] - z[(size_t)i * nj + j];
      CHILD_EXPECT(GridZ[i][j][nk + 1] == GridZ[i][j][nk] || dz == 0.0);
      if (ReferenceCorner(i, j))
        corner = std::max(corner, std::fabs(dz - rise)), ++corners;
      else
        worst = std::max(worst, std::fabs(dz));
    }
  CHILD_EXPECT(corners == 4);
  CHILD_EXPECT(corner <= 1e-9);
  CHILD_EXPECT(worst <= 1e-12);
}

}  // namespace

TEST(LevelEquationsAtRest, OnlyTheReferenceCornersRise) {
  const struct {
    const char* lines;
    double rise;
  } cases[] = {
      {"F 36 4\n", 0.0125},
      {"F 36 7\n", 0.0125},
      {"F 36 8\n", 0.0125},
      {"F 36 9\n", 0.0125},
      {"F 36 10\n", 0.0125},
      {"F 36 4\nF 116 1\n", 0.0125},
      {"F 36 4\nF 116 2\n", 0.0125},
      {"F 36 4\nF 116 3\n", 0.0125},
      {"F 36 4\nG 6 0 0 0 0.5 0.01\n", 0.00625},
      {"F 36 7\nG 6 0 0 0 0.5 0.01\n", 0.00625},
      {"F 36 4\nF 116 1\nG 6 0 0 0 0.5 0.01\n", 0.00625},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    ExpectCleanChild([&c] {
      ChannelAtRestWithLevelRow(c.lines);
      ExpectOnlyTheReferenceCornersRise(c.rise);
    });
  }
}

TEST(LevelEquationsAtRest, NoUpdateAllocates) {
  for (const char* lines : {"F 36 4\n", "F 36 7\nF 229 1\n", "F 36 8\n", "F 36 9\nF 229 2\n", "F 36 10\n",
                            "F 36 4\nF 116 1\nF 187 1\nF 154 1 0.5\n"}) {
    SCOPED_TRACE(lines);
    ExpectCleanChild([lines] {
      ChannelAtRestWithLevelRow(lines);
      ExpectSecondCallAllocatesNothing("surface", surface);
    });
  }
}

namespace {

int TitleIs(const char* title) { return std::string(ResultTitle) == title; }

}  // namespace

// surface2DLL without the level correction ("F 36" not 4) and without the
// edge options: the levels stay, the grid is rebuilt and both debug results
// are written.
TEST(Surface2DLL, WithoutTheEquationOnlyRebuilds) {
  const std::string log = ExpectCleanChild([] {
    ChannelAtRestWithLevelRow("F 36 2\nF 116 1\nP 15 1\n");
    Iter = 5;
    ExpectOnlyTheReferenceCornersRise(0.0);
    CHILD_EXPECT(GridChanged == 1);
    CHILD_EXPECT(TitleIs("Written from surface2DLL, after grid update"));
  });
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;
}

// In a transient sediment computation the levels move, the "before" result
// is written, and the rebuild is left to the next bed change.
TEST(Surface2DLL, SedimentComputationLeavesTheRebuild) {
  ExpectCleanChild([] {
    ChannelAtRestWithLevelRow("F 36 4\nF 116 1\nP 15 1\n");
    Iter = 5;
    SedimentMode = 1;
    GridChanged = 0;
    const int rebuilds = Rebuilds();
    surface();
    CHILD_EXPECT(Rebuilds() == rebuilds && GridChanged == 1);
    CHILD_EXPECT(TitleIs("Written from surface2DLL, before grid update"));
    CHILD_EXPECT_NEAR(GridZ[26][4][NoGridLinesK], 1.0125, 1e-9);
  });
}

// A reference column without a cell is reported, without a pause, and not
// held: without time rows nothing moves; with rows the reference group's
// columns (the outflow end) still take the series' level.
TEST(Surface2DLL, DryReferenceColumnIsNotHeld) {
  for (const bool rows : {false, true}) {
    const std::string log = ExpectCleanChild([rows] {
      ChannelAtRestWithLevelRow("F 36 4\nF 116 1\n");
      iPres = jPres = 0;
      RefDischargeGroup = 2;
      if (!rows) NoTimeiRows = 0;
      const int nk = NoGridLinesK;
      surface();
      CHILD_EXPECT(PauseFlag == 0 && ErrorFlag == 0);
      CHILD_EXPECT(GridZ[1][4][nk] == 1.0);
      CHILD_EXPECT(rows ? GridZ[51][4][nk] > 1.04 : GridZ[51][4][nk] == 1.0);
    });
    EXPECT_NE(log.find("Error 1 in Surface update, reference cell 0 0 is dry\n"), std::string::npos) << log;
  }
}

// Both updates leave the clock to the flow driver, which has advanced it for
// the outer iteration already: a step of their own would run it twice as fast.
TEST(SurfaceClock, TheUpdatesTakeNoClockStep) {
  for (const char* extra : {"F 36 4\n", "F 36 3\nF 91 26 4\n", "F 36 4\nF 116 1\n"}) {
    SCOPED_TRACE(extra);
    ExpectCleanChild([extra] {
      ChannelAtRestWithLevelRow(extra);
      CHILD_EXPECT(SedimentMode == 0 && SurfaceAlgorithm >= 2 && TimeStep == 10.0);
      stime = 30.0;
      surface();
      CHILD_EXPECT(ErrorFlag == 0 && stime == 30.0);
    });
  }
}

// After its rebuild surface2DLL rebuilds the coarse levels of "F 168" too,
// so that the next multigrid step does not work on the old cell list.
TEST(Surface2DLL, RebuildsTheMultigridLevels) {
  for (const int multigrid : {0, 1}) {
    ExpectCleanChild([multigrid] {
      ChannelAtRestWithLevelRow("F 36 4\nF 116 1\nF 168 " + std::to_string(multigrid) + "\n");
      NoMGLevels = 0;
      surface();
      CHILD_EXPECT((MultigridFirstRecord() > 0) == (multigrid == 1));
    });
  }
}

// Whole runs of the structured-grid surface update and of wetting and drying
// on copies of the channel: the outflow level and the least depth after every
// update, a dry bank that stays dry, and the extra block of "F 236" 2 beside
// the channel.
//
// The channel's "K 5" block correction of the pressure correction is switched
// off in the runs of "F 36" 13 to 19: the fixed surface-cell corrections of
// those methods (a centre coefficient of 1e20) make it diverge in the first
// iterations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "flow/water_solve.h"
#include "grid/interpolate_variables.h"
#include "grid/metric.h"
#include "surface/cell_activity.h"
#include "surface/surface_tfs.h"
#include "model/model.h"
#include "runctl/startup.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/flow_runs.h"
#include "surface_runs.h"

using namespace telvo;
using namespace telvo::test;

namespace {

const char* NoBlockCorrection = "K 5 0 0 0 0 0 0\n";

// The structured-grid update with the outflow level held at 1.0 m by `timei`.
const std::string Structured = std::string("F 36 16\nF 17 1\nF 33 1 10\nK 1 12 50000\n") + NoBlockCorrection;

double& Surface(int i, int j) { return GridZ[i][j][NoGridLinesK]; }

// The mass flux through every section x = 2, 4, ..., 98 m of block 1.
std::map<long, double> BlockOneSections() {
  std::map<long, double> sections;
  const int last = Blocks[1].LastCell;
  for (int s = 1; s <= NoSurfaces; ++s) {
    const int a = Fcell1[s], b = Fcell2[s];
    if (a > 0 && b > 0 && a <= last && b <= last && std::fabs(Fvec_x[s]) > 0.99)
      sections[std::lround(0.5 * (Cxcenter[a] + Cxcenter[b]))] += Fflux[s];
  }
  return sections;
}

// The six outlet points (x = 100 m, i = 51) on the outflow level, and every
// corner of a column with cells at least the least depth above its bed.
void ExpectBoundaryAndDepths() {
  for (int j = 1; j <= 6; ++j)
    if (std::fabs(Surface(51, j) - 1.0) > 1e-9) ChildFail(__FILE__, __LINE__, "outlet point off 1.0");
  for (int i = 2; i <= 51; ++i)
    for (int j = 2; j <= 6; ++j) {
      if ((int)GridZ[i][j][0] < 1) continue;
      for (int q = 0; q < 4; ++q) {
        const int pi = i - (q & 1), pj = j - (q >> 1);
        if (Surface(pi, pj) - GridZ[pi][pj][1] < 0.02 - 1e-12) ChildFail(__FILE__, __LINE__, "a corner too shallow");
      }
    }
}

}  // namespace

TEST(StructuredSurfaceRuns, OutflowLevelAndLeastDepthHoldAfterEveryUpdate) {
  TempDir d;
  CopySurfaceChannel(d.path, Structured);
  WriteFile(d.file("timei"), "I 0 0 0 0 1.0\n");
  const std::string log = ExpectCleanChild(d.path, [] {
    StartUpToAllocation(ReadFile("control"));
    static int updates = 0;
    WaterSolveOuterHook = [] {
      ++updates;
      ExpectBoundaryAndDepths();
    };
    CHILD_EXPECT(RunLetters());
    CHILD_EXPECT(updates == 12 && ErrorFlag == 0);
  });
  EXPECT_EQ(log.find("diverged"), std::string::npos) << log;
  EXPECT_EQ(log.find("is not available yet"), std::string::npos) << log;
  // 2 m columns 1 m deep: the 1 s step is beyond the stable 0.64 s.
  EXPECT_NE(log.find("Warning: time step 1 s is beyond the stable step 0.638551 s"), std::string::npos) << log;
}

// The outflow column's top cells give the outflow group their share of the
// discharge.  Without that share in their water balance the column did not
// fall for it: the water came in through its surface, and from the first
// steps on the sections before it carried a tenth less (4520 kg/s after 20
// steps; now within 1 % of 5000).
TEST(StructuredSurfaceRuns, OutflowColumnPassesItsWaterOn) {
  TempDir d;
  CopySurfaceChannel(d.path, std::string("F 36 16\nF 179 0 0\nF 33 1 10\nK 1 20 50000\n") + NoBlockCorrection);
  ExpectCleanChild(d.path, [] {
    StartUpToAllocation(ReadFile("control"));
    CHILD_EXPECT(RunLetters());
    CHILD_EXPECT(ErrorFlag == 0);
    const std::map<long, double> sections = BlockOneSections();
    CHILD_EXPECT(sections.size() == 49);
    for (long x : {94L, 96L, 98L}) CHILD_EXPECT_NEAR(sections.at(x), 5000.0, 75.0);
  });
}

namespace {

// Lines j = 5 and 6 (y = 8 and 10 m) on a 1.5 m bank above the 1 m water.
bool OnBank(double y) { return y > 7.999; }

// No cell in row j = 6, a positive volume in every cell, no top corner below
// its bottom corner, and the bank points below their bed.  (Rule 11 collapses
// the layers of a corner with fewer levels; their corners may differ by a
// rounding.)
void ExpectDryBank() {
  for (int i = 0; i < GridZ.dim(0); ++i) {
    if ((int)GridZ[i][6][0] != 0) ChildFail(__FILE__, __LINE__, "a cell in row j = 6");
    for (int j : {5, 6})
      if (GridZ[i][j][1] > 1.0 && !(Surface(i, j) < GridZ[i][j][1]))
        ChildFail(__FILE__, __LINE__, "a bank point lifted to its bed or above");
  }
  for (int c = 1; c <= NoCells; ++c) {
    if (!(Volume[c] > 0)) ChildFail(__FILE__, __LINE__, "a cell without volume");
    const int bottom[4] = {Cpoint1[c], Cpoint2[c], Cpoint3[c], Cpoint4[c]};
    const int top[4] = {Cpoint5[c], Cpoint6[c], Cpoint7[c], Cpoint8[c]};
    for (int k = 0; k < 4; ++k)
      if (Pointz[top[k]] < Pointz[bottom[k]] - 1e-9)
        ChildFail(__FILE__, __LINE__, "a top corner below its bottom corner");
  }
}

}  // namespace

// The bank's points keep their surface below their bed: the least depth never
// lifts dry ground.  Also with the depth-adaptive cell rule "F 64" 11.
TEST(StructuredSurfaceRuns, DryBankStaysDry) {
  for (const char* rule : {"", "F 64 11\nF 87 0.6\n"}) {
    SCOPED_TRACE(rule);
    TempDir d;
    CopySurfaceChannel(d.path, Structured + rule,
                       ChannelKoordina([](double, double y) { return OnBank(y) ? 1.5 : 0.0; },
                                       [](double, double) { return 1.0; }));
    WriteFile(d.file("timei"), "I 0 0 0 0 1.0\n");
    const std::string log = ExpectCleanChild(d.path, [] {
      StartUpToAllocation(ReadFile("control"));
      static int updates = 0;
      WaterSolveOuterHook = [] {
        ++updates;
        ExpectDryBank();
      };
      CHILD_EXPECT(RunLetters());
      CHILD_EXPECT(updates == 12 && ErrorFlag == 0);
      ExpectDryBank();
    });
    EXPECT_EQ(log.find("diverged"), std::string::npos) << log;
  }
}

namespace {

// The channel with room for the extra block beside it (columns j = 9 to 13).
void CopyWideChannel(const std::string& dir, const std::string& extra) {
  CopySurfaceChannel(dir, extra);
  std::string control = ReadFile(dir + "/control");
  const size_t at = control.find("G 1 52 7 11 1");
  if (at != std::string::npos) control.replace(at, 13, "G 1 52 14 11 1");
  WriteFile(dir + "/control", control);
}


}  // namespace

// "F 236" 2: the extra block beside the channel stays inactive and still,
// its copies leave block 1's bed as it was, and block 1 flows as the
// rigid-lid channel does.  The run starts from the main job's result (letter
// R before the build: block 1 keeps its cell numbers) and is converged at
// once: the still cells of the extra block are held at 0 in the momentum
// equations and leave their residuals (counted, they kept the run above its
// limit for all its outer iterations).
TEST(StructuredSurfaceRuns, ExtraBlockBesideTheChannel) {
  TempDir d;
  WriteFile(d.file("result"), ReadFile(TELVO_CHANNEL_RESULT));
  CopyWideChannel(d.path, "F 236 2 0.001 1.0 1.0\nF 2 URYWM\nK 1 60 50000\n");
  const std::string log = ExpectCleanChild(d.path, [] {
    StartUpToAllocation(ReadFile("control"));
    static int updates = 0;
    WaterSolveOuterHook = [] {
      ++updates;
      for (int i = 1; i <= 51; ++i)
        for (int j = 1; j <= 6; ++j)
          if (std::fabs(GridZ[i][j][1]) > 1e-9) ChildFail(__FILE__, __LINE__, "block 1's bed moved");
    };
    CHILD_EXPECT(RunLetters());
    CHILD_EXPECT(updates <= 1 && ErrorFlag == 0);
    CHILD_EXPECT(NoBlocks >= 2 && Blocks[2].WetDryBlock == 1 && Blocks[2].LastCell > Blocks[2].FirstCell);
    for (int c = Blocks[2].FirstCell; c <= Blocks[2].LastCell; ++c)
      if (Cactive[c] > 0 || Cvelx[c] != 0.0 || Cvely[c] != 0.0 || Cvelz[c] != 0.0)
        ChildFail(__FILE__, __LINE__, "a cell of block 2 active or moving");
    const std::map<long, double> sections = BlockOneSections();
    CHILD_EXPECT(sections.size() == 49);
    for (const auto& [x, q] : sections) CHILD_EXPECT_NEAR(q, 5000.0, 5.01);
    const ResultFile main = ReadResultFile(TELVO_CHANNEL_RESULT);
    CHILD_EXPECT(main.ok && (int)main.cells.size() >= Blocks[1].LastCell + 1);
    double worst = 0.0;
    for (int c = 1; main.ok && c <= Blocks[1].LastCell && c < (int)main.cells.size(); ++c)
      worst = std::max(worst, std::fabs(Cvelx[c] - main.cells[c][0]));
    CHILD_EXPECT(worst <= 0.01);
  });
  EXPECT_EQ(log.find("diverged"), std::string::npos) << log;
  EXPECT_NE(ReadFile(d.file("boogie")).find("Solution converged"), std::string::npos);
}

// The extra block's columns split at the levels the activity flags keep: with
// zero strength any force makes a cell rise, and the level of every column
// settles below the old bed; the update then rebuilds the block on them.
TEST(StructuredSurfaceRuns, ExtraBlockFollowsTheComputedLevel) {
  TempDir d;
  CopyWideChannel(d.path, "F 236 2 0.001 0.0 0.0\nF 2 UY\nF 36 0\n");
  ExpectCleanChild(d.path, [] {
    StartUpToAllocation(ReadFile("control"));
    CHILD_EXPECT(RunLetters());
    const BlockRecord& b2 = Blocks[2];
    CHILD_EXPECT(NoBlocks >= 2 && b2.WetDryBlock == 1 && b2.LastCell > b2.FirstCell);
    metric();
    InterpolateVariables();
    Iter = 1;
    for (int c = b2.FirstCell; c <= b2.LastCell; ++c) Pres[c] = 9810.0 * (1.0 - Czcenter[c]) - 50.0 * Cxcenter[c];
    for (int n = 0; n < 20; ++n) SetCellActivity(b2.FirstCell, b2.LastCell);
    for (int k = b2.FirstColumn; k <= b2.LastColumn; ++k)
      if (Bcell[k] > 0 && !(Bwaterlevel_rel[k] < 0.0 && Bwaterlevel_rel[k] > -10.0))
        ChildFail(__FILE__, __LINE__, "column level " + std::to_string(Bwaterlevel_rel[k]));
    surface_tfs(0, 2);
    CHILD_EXPECT(ErrorFlag == 0 && GridChanged == 1);
    const BlockRecord& r = Blocks[2];
    for (int i = r.IFirst - 1; i <= r.ILast; ++i)
      for (int j = r.JFirst - 1; j <= r.JLast; ++j) {
        double sum = 0.0;
        int n = 0;
        for (int dj = 0; dj <= 1; ++dj)
          for (int di = 0; di <= 1; ++di) {
            const int k = pointbed[i + di][j + dj];
            if (k >= r.FirstColumn && k <= r.LastColumn && Bcell[k] > 0) sum += Bwaterlevel_rel[k], ++n;
          }
        if (n > 0 && std::fabs(GridPointValues[5][i][j] - sum / n) > 1e-9)
          ChildFail(__FILE__, __LINE__, "plane 5 is not the mean of the column levels");
      }
    for (int k = r.FirstColumn; k <= r.LastColumn; ++k) {
      const int b = Bcell[k];
      if (b <= 0) continue;
      bool split = false;
      for (int c = b, g = 0; c > 0 && g < NoCells; c = Ccellt[c], ++g) {
        if (Cactive[c] != (Czcenter[c] > Bwaterlevel_rel[k] ? 4 : -2)) ChildFail(__FILE__, __LINE__, "a flag not re-marked");
        const int top[4] = {Cpoint5[c], Cpoint6[c], Cpoint7[c], Cpoint8[c]};
        const int ci[4] = {Bgridi[k] - 1, Bgridi[k], Bgridi[k], Bgridi[k] - 1};
        const int cj[4] = {Bgridj[k] - 1, Bgridj[k] - 1, Bgridj[k], Bgridj[k]};
        bool on = true;
        for (int q = 0; q < 4; ++q) on = on && std::fabs(Pointz[top[q]] - GridPointValues[5][ci[q]][cj[q]]) <= 1e-9;
        split = split || on;
      }
      if (!split) ChildFail(__FILE__, __LINE__, "no cell ends on the column's level");
    }
  });
}

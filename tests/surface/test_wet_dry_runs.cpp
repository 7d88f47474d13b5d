// Runs of the engine with wetting and drying and the structured-grid surface
// update on copies of the bundled channel: none is refused any more, and each
// ends as a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo::test;

TEST(WetDryRuns, SettingsRunWithoutRefusal) {
  // "F 36" 16 (like 13 to 19) fixes its surface-cell corrections with a
  // centre coefficient of 1e20, which the channel's "K 5" block correction
  // does not survive: it is switched off there.
  for (const char* lines : {"F 236 1 0.01 1.0 1.0\n", "F 36 1\n", "F 36 16\nK 5 0 0 0 0 0 0\n"}) {
    SCOPED_TRACE(lines);
    TempDir d;
    const EngineRun run = RunChannel(d.path, "UYWM", std::string(lines) + "K 1 2 50000\n");
    EXPECT_EQ(run.status, 0) << run.out;
    const std::string log = ReadFile(d.file("boogie"));
    EXPECT_EQ(log.find("is not available yet"), std::string::npos) << log;
    EXPECT_NE(log.find("Iter:"), std::string::npos) << log;
    EXPECT_EQ(log.find("diverged"), std::string::npos) << log;
  }
}

// "F 236" 1 starts from the hydrostatic pressure (its W equation carries the
// water's weight).  With a level surface method the driver's second mapping
// of the fields, after the start values, carried the pressure of before the
// start into the cells: the run began at 0 Pa, its first iteration left a
// third of the weight between the bed and the top cells (3.2 kPa of 8.8) and
// the second diverged.  After the first iteration every column holds it.
TEST(WetDryRuns, LevelSurfaceMethodKeepsTheHydrostaticStart) {
  TempDir d;
  const EngineRun run = RunChannel(d.path, "UYWM", "F 236 1 2.5 0.01 0.0\nF 36 2\nG 6 1500 0 0 1.0 0.01\nK 1 1 50000\n");
  ASSERT_EQ(run.status, 0) << run.out;
  const ResultFile r = ReadResultFile(d.file("result"));
  ASSERT_TRUE(r.ok && r.cells.size() == 2501);
  // Each column is cells 10 n + 1 (bed) to 10 n + 10 (top), 0.9 m apart.
  double least = 1e30, most = -1e30;
  for (int bed = 1; bed + 9 <= 2500; bed += 10) {
    const double weight = r.cells[bed][5] - r.cells[bed + 9][5];
    least = std::min(least, weight);
    most = std::max(most, weight);
  }
  EXPECT_NEAR(least, 9810 * 0.9, 100.0);
  EXPECT_NEAR(most, 9810 * 0.9, 100.0);
}

// The cells that "F 236" holds at rest (here the bed cells under the active
// water) are held in the momentum equations themselves.  Solved with the rest
// and set to 0 only afterwards, they left their active neighbours' equations
// unsatisfied: the U residual stayed at 4.2 and no run converged.
TEST(WetDryRuns, HeldCellsLetTheFlowConverge) {
  TempDir d;
  const EngineRun run = RunChannel(d.path, "UYWM", "F 236 1 2.5 0.01 0.0\nK 1 1500 50000\n");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_NE(log.find("Solution converged"), std::string::npos) << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
  const ResultFile r = ReadResultFile(d.file("result"));
  ASSERT_TRUE(r.ok && r.cells.size() > 1);
  // The bed cells are still; the water above them flows.
  int still = 0, moving = 0;
  for (size_t c = 1; c < r.cells.size(); ++c) (r.cells[c][0] == 0.0 ? still : moving) += 1;
  EXPECT_EQ(still, 250);
  EXPECT_EQ(moving, 2250);
}

namespace {

// The channel's grid points with the lines y = 8 and 10 m raised to a bed
// of 1.5 m, above its 1 m of water: the cells follow the water to its edge
// at y = 7.33 m, where the last column's cells end in wedges.
std::string DryBankPoints() {
  return ChannelPointsWithBed([](int, int, double, double y, double bed) { return y > 7.999 ? 1.5 : bed; });
}

}  // namespace

// The whole pressure of "F 236" 1 under a fixed surface beside a dry bank.
// Its lateral differences were taken along the grid lines, in the momentum
// equations and in the face fluxes: the wedge cells of the water's edge lie
// up to 0.48 m above their neighbours of the same level, and the weight of
// the water between them drove the flow across the channel at 2.4 m/s
// (converged so).  At constant elevation the flow runs down the channel,
// turned only a little by the groups at its ends.
TEST(WetDryRuns, DryBankUnderAFixedSurfaceDoesNotCirculate) {
  TempDir d;
  CopyChannel(d.path, "UYWHM", "F 64 2\nF 87 0.0\nF 236 1 2.5 0.01 0.0\nK 1 1500 50000\n");
  WriteFile(d.file("koordina"), DryBankPoints());
  const EngineRun run = RunEngine(d.path);
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_NE(log.find("Solution converged"), std::string::npos) << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
  const ResultFile r = ReadResultFile(d.file("result"));
  ASSERT_TRUE(r.ok && r.cells.size() == 2001);
  double across = 0.0, along = 0.0;
  for (size_t c = 1; c < r.cells.size(); ++c) {
    across = std::max(across, std::fabs(r.cells[c][1]));
    along = std::max(along, r.cells[c][0]);
  }
  EXPECT_LT(across, 0.1);
  EXPECT_GT(along, 0.8);
}

// The pseudo-velocity variants "F 171" 2, 4 and 5 started from the main
// driver's converged flow of the channel, read back by letter R: it is
// their converged flow too.  Their pressure equation and the face fluxes of
// the velocities it gives are one relation, so they find the flow of the
// pressure correction.  (With the plain interpolation of the
// pseudo-velocities, quadratic beside a boundary, the pressure equation
// moved that flow at once: its pressure lay up to 0.6 Pa off, U up to 3e-3
// m/s, and 2 and 5 never converged.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo::test;

TEST(PseudoVelocityFixedPoint, TheConvergedFlowIsTheirs) {
  ASSERT_TRUE(FileExists(TELVO_CHANNEL_RESULT)) << "run these checks through ctest (ChannelResultFixture)";
  const ResultFile converged = ReadResultFile(TELVO_CHANNEL_RESULT);
  ASSERT_TRUE(converged.ok);
  for (int mode : {2, 4, 5}) {
    SCOPED_TRACE("F 171 " + std::to_string(mode));
    TempDir d;
    CopyChannel(d.path, "URWM", "F 171 " + std::to_string(mode) + "\nK 1 3 50000\n");
    WriteFile(d.file("result"), ReadFile(TELVO_CHANNEL_RESULT));
    const EngineRun run = RunEngine(d.path);
    EXPECT_EQ(run.status, 0) << run.out;
    const std::string log = ReadFile(d.file("boogie"));
    EXPECT_NE(log.find("Solution converged\n"), std::string::npos) << log;
    const ResultFile r = ReadResultFile(d.file("result"));
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.cells.size(), converged.cells.size());
    double du = 0.0, dp = 0.0;
    for (size_t c = 1; c < r.cells.size(); ++c) {
      for (int v = 0; v < 3; ++v) du = std::max(du, std::fabs(r.cells[c][v] - converged.cells[c][v]));
      // The pressure up to a constant.
      dp = std::max(dp, std::fabs((r.cells[c][5] - r.cells[1][5]) - (converged.cells[c][5] - converged.cells[1][5])));
    }
    EXPECT_LT(du, 1e-5);
    EXPECT_LT(dp, 0.01);
  }
}

// The column-level method ("F 36" 50) on the channel, from the main job's
// converged rigid-lid flow: a transient run whose inflow equals its outflow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/result_file.h"
#include "flow/water_solve.h"
#include "model/model.h"
#include "runctl/compute_threads.h"
#include "runctl/startup.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/flow_runs.h"
#include "surface_runs.h"

using namespace telvo;
using namespace telvo::test;

namespace {

TEST(ColumnLevelRun, SurfaceMovesEveryF105Iterations) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel("F 64 2\nF 87 0.0\nF 36 50\nF 91 51 4\nF 17 5\nF 33 5 10\nF 105 5\nK 1 10 50000\n"));
    std::memset(RunChoice, ' ', sizeof RunChoice);
    std::memcpy(RunChoice, " Y", 2);
    CHILD_EXPECT(RunLetters());
    WriteFile("result", ReadFile(TELVO_CHANNEL_RESULT));
    CHILD_EXPECT(readres() >= 0);
    RunFlowDriver(LetterWDriverChoice());
    CHILD_EXPECT(ErrorFlag == 0);
    const std::string log = ReadFile("boogie");
    CHILD_EXPECT(LinesStartingWith(log, "End of Unstructure").size() == 3);
    CHILD_EXPECT(InOrder(log, {"End of Unstructure, Iter = 0,", "End of Unstructure, Iter = 5,",
                               "End of Unstructure, Iter = 10,"}));
    for (int i = 0; i <= NoGridLinesI + 1; ++i)
      for (int j = 0; j <= NoGridLinesJ + 1; ++j)
        CHILD_EXPECT(GridZ[i][j][NoGridLinesK + 1] == GridZ[i][j][NoGridLinesK]);
    for (int w = 0; w <= NoColumns; ++w) CHILD_EXPECT(Bwaterlevel[w] == 0.0);
    double volume = 0.0;
    for (int c = 1; c <= NoCells; ++c) volume += Volume[c];
    std::printf("column-level run: volume after 10 iterations %.6f m3 (1000 at the start)\n", volume);
  });
}

// Forty-two time steps from the converged flow, the surface moving every
// fifth:
// the flow stays converged, the volume is kept at every update (it follows
// the groups' discharges, which balance), and the sections carry the inflow.
// Before, the free surface let water through that the pressure correction
// could not see, and the run diverged within 25 steps.
TEST(ColumnLevelRun, KeepsTheVolumeAndTheDischarge) {
  TempDir d;
  CopySurfaceChannel(d.path, "F 36 50\nF 17 5\nF 33 5 10\nF 105 5\nK 1 42 50000\nF 2 URYWHM\n");
  WriteFile(d.file("result"), ReadFile(TELVO_CHANNEL_RESULT));
  const std::string log = ExpectCleanChild(d.path, [] {
    StartUpToAllocation(ReadFile("control"));
    static double last = 0.0;
    static int updates = 0;
    WaterSolveOuterHook = [] {
      if (Iter % 5 != 0) return;
      double volume = 0.0;
      for (int c = 1; c <= NoCells; ++c) volume += Volume[c];
      if (updates > 0 && std::fabs(volume - last) > 1e-3 * last)
        ChildFail(__FILE__, __LINE__, "volume " + std::to_string(volume) + " after " + std::to_string(last));
      last = volume;
      ++updates;
    };
    CHILD_EXPECT(RunLetters());
    CHILD_EXPECT(ErrorFlag == 0 && updates == 8);
    CHILD_EXPECT(std::fabs(last - 1000.0) < 1.0);
  });
  EXPECT_EQ(log.find("diverged"), std::string::npos) << log;
  ExpectCleanChild(d.path, [] {
    CHILD_EXPECT(LoadRunGrid());
    ExpectSectionDischarges();
  });
}

}  // namespace

// The second sediment loop, started by a test after the initial run (no
// command starts it): M's twenty steps and the slide case's one, each with
// its tables, its end lines and the bed's mass kept; and "K 1 0" straight
// to the end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "model/model.h"
#include "runctl/startup.h"
#include "sediment/mass_balance.h"
#include "sediment/morphology2.h"
#include "support/child.h"
#include "support/flow_runs.h"
#include "support/movable_bed.h"

using namespace telvo::test;

namespace {

struct Case {
  const char* name;
  std::function<void(const std::string&)> copy;
  size_t tables;  // "Continuity (kg): Bedchange" lines
  bool long_run;
  double gained;  // at least this bed change (kg)
};

TEST(Morphology2, RunsAfterTheInitialRun) {
  const Case cases[] = {
      {"M", [](const std::string& d) { CopyMovableBed(d, "UY"); }, 20, true, 10000.0},
      {"slide case", [](const std::string& d) { CopySlideCase(d, "UY"); }, 1, false, 0.0},
      {"M, K 1 0", [](const std::string& d) { CopyMovableBed(d, "UY", "K 1 0 50000\n"); }, 0, false, 0.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
#ifdef __SANITIZE_ADDRESS__
    if (k.long_run) continue;  // a 20-step run, left to the Debug pass
#endif
    TempDir d;
    k.copy(d.path);
    const std::string log = ExpectCleanChild(d.path, [&k] {
      using namespace telvo;
      StartEngine();
      WaitForInitialRun();
      CHILD_EXPECT(InitialRunEndedEarly == 0);
      CHILD_EXPECT(morphology2() == 0);
      CHILD_EXPECT(ErrorFlag == 0);
      double bedchange = 0.0;
      for (int s = 1; s <= NoSizes; ++s) bedchange += SizeBedChangeMass[s];
      CHILD_EXPECT(bedchange >= k.gained);
      // The volume the bed gained is its own bed change, less what the
      // move limits refused.
      CHILD_EXPECT_NEAR(BedChangeVolume() * 0.5 * 1000.0 * 2.65, bedchange - BedMoveDefMove,
                        1e-9 * std::fabs(bedchange) + 1e-9);
      CHILD_EXPECT(std::string(ResultTitle) == "Written from end of morphology2");
    });
    EXPECT_TRUE(InOrder(log, {"Relaxation: ", "\n ***** In morphology_tsc **********\n\n", "Volume of geometry: ",
                              "Bed concentration flags: ", "Time: ", "Continuity: Bedchange ", "BedMoveDefAbs+Move: ",
                              "Have written con2res file \n", "Grid size: Cells: ", "Total change in bed levels: "}));
    EXPECT_EQ(LinesStartingWith(log, "Continuity (kg): Bedchange ").size(), k.tables);
    EXPECT_EQ(LinesStartingWith(log, "Size   Inflow     Outflow  Suspension1").size(), k.tables);
  }
}

}  // namespace

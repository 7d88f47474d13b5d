// The water-balance surface methods in whole runs on the bundled channel
// (2500 cells, ten equal layers under rule 2, so the moved levels survive
// every rebuild).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "model/model.h"
#include "runctl/compute_threads.h"
#include "runctl/startup.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo;
using namespace telvo::test;

namespace {

const std::string kFollowing = "F 64 2\nF 87 0.0\n";

int CountLines(const std::string& text, const std::string& head) { return (int)LinesStartingWith(text, head).size(); }

// Letter Y on the loaded channel, as a run does it.
void BuildCells() {
  std::memset(RunChoice, ' ', sizeof RunChoice);
  std::memcpy(RunChoice, " Y", 2);
  CHILD_EXPECT(RunLetters());
}

// Transient runs: a steady one refuses "F 36" 5 and 6 (no storage term; see
// the refusal table of the water-flow runs).
const std::string kTransient = "F 17 5\nF 33 5 2\n";

TEST(WaterBalanceRuns, MethodsAreNotRefused) {
  const char* cases[] = {"F 36 5\n", "F 36 6\n", "F 36 50\n", "F 36 5\nF 170 1\n", "F 36 6\nF 170 1\n"};
  for (const char* lines : cases) {
    SCOPED_TRACE(lines);
    TempDir d;
    const EngineRun run =
        RunChannel(d.path, "UYWHM", kFollowing + lines + kTransient + "G 6 1500 0 0 1.0 0.01\nK 1 2 50000\n");
    EXPECT_EQ(run.status, 0) << run.out;
    const std::string log = ReadFile(d.file("boogie"));
    EXPECT_EQ(log.find("is not available yet"), std::string::npos) << log;
    EXPECT_EQ(run.out.find("is not available yet"), std::string::npos) << run.out;
  }
}

// "F 36" 6 computes the surface inside the pressure step of the last inner
// iteration and ends the call there: the tenth inner iteration of the first
// time step, before any report.
TEST(WaterBalanceRuns, FluxLevelEquationInThePressureStepEndsTheCall) {
  const std::string extra = kFollowing + "F 36 6\nF 17 5\nF 33 5 10\nG 6 1500 0 0 1.0 0.01\nK 1 50 50000\n";
  for (const char* driver : {"", "F 170 1\n"}) {
    SCOPED_TRACE(driver);
    TempDir d;
    const EngineRun run = RunChannel(d.path, "UYWH", extra + driver);
    EXPECT_EQ(run.status, 0) << run.out;
    const std::string log = ReadFile(d.file("boogie"));
    EXPECT_EQ(CountLines(log, "Iter:"), 0) << log;
    EXPECT_EQ(CountLines(log, "End of Unstructure"), 2) << log;
    // Letter Y's build, then the surface's, which keeps every cell.
    EXPECT_TRUE(InOrder(log, {"End of Unstructure, Iter = 0, NoCells = 2500", "End of Unstructure, Iter = 1, NoCells = 2500"}))
        << log;
    ExpectCleanChild([&] {
      CHILD_EXPECT(LoadChannel(extra + driver));
      BuildCells();
      WaterFlowThread(nullptr);
      CHILD_EXPECT(WaterflowBusy == 0 && ErrorFlag == 0);
      CHILD_EXPECT(Iter == 1);
    });
  }
}

}  // namespace

// Runs of the engine with wetting and drying and the structured-grid surface
// update on copies of the bundled channel: none is refused any more, and each
// ends as a run.
#include <gtest/gtest.h>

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

// Runs of the engine with wetting and drying on copies of the bundled channel.
#include <gtest/gtest.h>

#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo::test;

// "F 236" 1: the flags of block 1 in every inner iteration; the run is not
// refused and ends as a run.
TEST(WetDryRuns, ActivityFlagsOfBlockOneRun) {
  TempDir d;
  const EngineRun run = RunChannel(d.path, "UYWM", "F 236 1 0.01 1.0 1.0\nK 1 2 50000\n");
  EXPECT_EQ(run.status, 0) << run.out;
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_EQ(log.find("is not available yet"), std::string::npos) << log;
  EXPECT_NE(log.find("Iter:"), std::string::npos) << log;
  EXPECT_EQ(log.find("diverged"), std::string::npos) << log;
}

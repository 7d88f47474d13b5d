// The Waterflow entry runs the main driver on its thread, and gives the busy
// flag and the start guard back.
#include <gtest/gtest.h>

#include <string>

#include "model/model.h"
#include "runctl/compute_threads.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo;
using namespace telvo::test;

TEST(WaterFlowEntry, RunsTheDriver) {
  const std::string log = ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel("F 2 UYH\nK 1 3 50000\n"));
    ErrorFlag = 1;
    WaterFlowThread(nullptr);
    CHILD_EXPECT(WaterflowBusy == 0);
    CHILD_EXPECT(ComputationRunning == 0);
    CHILD_EXPECT(ErrorFlag == 0);
    CHILD_EXPECT(Iter == 3);
  });
  EXPECT_EQ(LinesStartingWith(log, "Iter: ").size(), 3u) << log;
}

// A failed run (refused: the second group takes out more than the first
// brings in) leaves the flags as a finished one does.
TEST(WaterFlowEntry, AFailedRunEndsTheRun) {
  const char* const refusal =
      "Error in continuity: inflow 5000 kg/s and outflow 6000 kg/s differ: give every group's discharge";
  const std::string log = ExpectCleanChild([refusal] {
    CHILD_EXPECT(LoadChannel("F 2 UYH\nF 237 2 6.0\n"));
    WaterFlowThread(nullptr);
    CHILD_EXPECT(WaterflowBusy == 0);
    CHILD_EXPECT(ComputationRunning == 0);
    CHILD_EXPECT(ErrorFlag == 1);
    CHILD_EXPECT(GetMessageText() == refusal);
  });
  EXPECT_TRUE(EndsWith(log, std::string(refusal) + "\n")) << log;
}

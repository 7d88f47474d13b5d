// Second-order schemes are accepted: the computations start with "K 6" and
// "F 63" flags set, from the run letters and from the compute entries.
#include <gtest/gtest.h>

#include <string>

#include "model/model.h"
#include "runctl/compute_threads.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/flow_runs.h"

using namespace telvo::test;

namespace {

TEST(SecondOrderRuns, EngineRunsWithEveryFlag) {
  TempDir d;
  const EngineRun run = RunChannel(d.path, "UW", "K 1 1 50000\nK 6 1 1 1 1 1 1\nF 63 1\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, " Initial run finished       \n");
  EXPECT_EQ(ReadFile(d.file("boogie")).find("second-order"), std::string::npos);
}

TEST(SecondOrderRuns, ComputeEntriesStartAndGiveBackTheGuard) {
  using Entry = void (*)(void*);
  for (Entry e : {telvo::WaterFlowThread, telvo::WaterQualityThread}) {
    TempDir d;
    const std::string log = ExpectCleanChild(d.path, [e] {
      StartUpToAllocation("K 6 0 0 1 0 0 0\nF 63 1\nK 1 0 50000\n");
      e(nullptr);
      CHILD_EXPECT(telvo::GetMessageText().find("second-order") == std::string::npos);
      CHILD_EXPECT(telvo::ComputationRunning == 0);
    });
    EXPECT_EQ(log.find("second-order"), std::string::npos);
  }
  // The sediment computation starts, and its start-up ends the process on
  // this control without a time step (-7).
  TempDir d;
  const ChildResult r = RunInChild(d.path, [] {
    StartUpToAllocation("K 6 0 0 1 0 0 0\nF 63 1\nK 1 0 50000\n");
    telvo::SedimentThread(nullptr);
  });
  EXPECT_EQ(r.status, 249);
  EXPECT_EQ(ReadFile(d.file("boogie")).find("second-order"), std::string::npos);
}

}  // namespace

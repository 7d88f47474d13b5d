// The linear solvers inside a flow run: the partitioned variants give the
// same flow on any number of threads where they promise it, and a run
// without sweeps leaves the velocities alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo::test;

namespace {

// The result of twenty steady iterations with `lines` added and the driver's
// regions serial, on up to eight threads.
std::string FlowResult(const std::string& lines) {
  TempDir d;
  const EngineRun run =
      RunChannel(d.path, "UYHWM", "K 1 20 50000\nG 50 1 1 1 1 1 1 1 1 0 1\n" + lines, "OMP_NUM_THREADS=8");
  EXPECT_EQ(run.status, 0) << lines << run.out;
  return ReadFile(d.file("result"));
}

// U, V and W of every cell record, as written.
std::vector<std::string> Velocities(const std::string& result) {
  std::vector<std::string> out;
  for (const std::string& l : LinesStartingWith(result, "C ")) {
    char u[32], v[32], w[32];
    if (std::sscanf(l.c_str(), "C %*d %31s %31s %31s", u, v, w) == 3)
      out.push_back(std::string(u) + " " + v + " " + w);
  }
  return out;
}

}  // namespace

// A part for each variant and the variants that promise its flow.
class PartitionedSolversGiveTheSameResult : public testing::TestWithParam<int> {};
TEST_P(PartitionedSolversGiveTheSameResult, Part) {
  switch (GetParam()) {
    case 0: {
      const std::string r31 = FlowResult("F 164 31\nF 206 1\n");
      EXPECT_FALSE(r31.empty());
      for (const char* threads : {"F 206 4\n", "F 206 8\n"})
        EXPECT_TRUE(FlowResult(std::string("F 164 31\n") + threads) == r31) << threads;
      break;
    }
    case 1: {
      const std::string r30 = FlowResult("F 164 30\nF 206 1\n");
      for (const char* v : {"F 164 32\n", "F 164 33\n"}) EXPECT_TRUE(FlowResult(std::string(v) + "F 206 1\n") == r30) << v;
      break;
    }
    case 2:
      EXPECT_TRUE(FlowResult("F 164 27\nF 206 1\n") == FlowResult("F 164 27\nF 206 4\n"));
      break;
    case 3:
      EXPECT_TRUE(FlowResult("F 164 28\nF 206 1\n") == FlowResult(""));
      break;
  }
}
INSTANTIATE_TEST_SUITE_P(SolverRuns, PartitionedSolversGiveTheSameResult, testing::Range(0, 4));

// Without sweeps ("K 4" 0) and without block correction nothing moves the
// velocities: two and three iterations give the same fields.
TEST(SolverRuns, NoSweepsKeepTheVelocities) {
  const std::string lines = "K 4 0 0 0 0 0 0\nK 5 0 0 0 0 0 0\n";
  const std::vector<std::string> two = Velocities(FlowResult(lines + "K 1 2 50000\n"));
  const std::vector<std::string> three = Velocities(FlowResult(lines + "K 1 3 50000\n"));
  EXPECT_EQ(two.size(), 2500u);
  EXPECT_TRUE(two == three);
}

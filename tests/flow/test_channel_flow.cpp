// The README's main job: the bundled channel computes its steady flow.  One
// engine run serves every check of the converged flow (mass, pressure slope,
// velocity profile) and the read-back of its result file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "model/model.h"
#include "support/channel_case.h"
#include "support/channel_checks.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo;
using namespace telvo::test;

TEST(ChannelFlow, TheExampleComputesItsSteadyFlow) {
  TempDir d;
  for (const char* f : {"control", "unstruc", "koordina"}) WriteFile(d.file(f), ReadFile(ChannelCaseDir() + f));
  const EngineRun run = RunEngine(d.path);
  EXPECT_EQ(run.status, 0) << run.out;
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_TRUE(InOrder(log, {"Relaxation: 0.500000 0.200000 0.500000 0.500000\n", "G 6 reference indexes: 0 0 0 0\n",
                            "Iter: 1, Resid: ", "\nCont: ", "Solution converged\n"}))
      << log;
  for (const char* bad : {"Error in continuity", "diverged", "flushed"}) EXPECT_EQ(log.find(bad), std::string::npos);
  // Continuity holds to 1e-6 of the discharge reference (5010 kg/s).
  const std::vector<std::string> cont = LinesStartingWith(log, "Cont: ");
  EXPECT_FALSE(cont.empty());
  for (const std::string& l : cont) EXPECT_LE(std::fabs(std::stod(l.substr(6))), 5.01e-3) << l;
  const ResultFile r = ReadResultFile(d.file("result"));
  ASSERT_TRUE(r.ok);
  EXPECT_GT(r.iter, 0);
  EXPECT_LT(r.iter, 5000);
  for (int e = 1; e <= 6; ++e) EXPECT_LE(r.residual[e], 0.001) << e;
  std::printf("channel converged after %d outer iterations\n", r.iter);

  TempDir checks;
  ExpectCleanChild(checks.path, [&] { CheckConvergedChannelFlow(d.file("result")); });

  // Read back and written again: the same flow from the count record on.
  const std::vector<std::string> before = Lines(ReadFile(d.file("result")));
  WriteFile(d.file("control"), ChannelControl("URM"));
  const EngineRun again = RunEngine(d.path);
  EXPECT_EQ(again.status, 0) << again.out;
  const std::string log2 = ReadFile(d.file("boogie"));
  EXPECT_TRUE(InOrder(log2, {"Have not used 'bedres' file\n", "Have read 2500 cell values from result file\n"}))
      << log2;
  const std::vector<std::string> after = Lines(ReadFile(d.file("result")));
  ASSERT_EQ(after.size(), before.size());
  EXPECT_TRUE(std::equal(before.begin() + 4, before.end(), after.begin() + 4));
}

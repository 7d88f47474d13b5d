// The pressure force and the Coriolis force in whole flow runs of the
// bundled channel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo;
using namespace telvo::test;

// On the channel's flat layers the formulations 0, 1, 5 and 6 of "F 114"
// are one force: the same flow to the last bit after 50 iterations.  A part
// for each of 1, 5 and 6, compared with 0.
class OneForceInFourFormulations : public testing::TestWithParam<int> {};
TEST_P(OneForceInFourFormulations, Part) {
  const char* const others[] = {"F 114 1\n", "F 114 5\n", "F 114 6\n"};
  std::string first;
  for (const char* form : {"F 114 0\n", others[GetParam()]}) {
    TempDir d;
    const EngineRun run = RunChannel(d.path, "UWM", std::string("K 1 50 50000\n") + form);
    EXPECT_EQ(run.status, 0) << form << run.out;
    const std::string result = ReadFile(d.file("result"));
    EXPECT_FALSE(result.empty());
    if (first.empty())
      first = result;
    else
      EXPECT_TRUE(result == first) << form;
  }
}
INSTANTIATE_TEST_SUITE_P(BodyForceRuns, OneForceInFourFormulations, testing::Range(0, 3));

// "F 51": the converged flow leans on the pressure across the channel,
// higher to the right of the flow: 1000 f U B = 0.40 Pa between y = 1 and
// y = 9 m.
TEST(BodyForceRuns, GeostrophicBalance) {
  TempDir d;
  const EngineRun run = RunChannel(d.path, "UWM", "F 51 1e-4\n");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(ReadFile(d.file("boogie")).find("Solution converged"), std::string::npos);
  const std::string result = d.file("result");
  TempDir checks;
  ExpectCleanChild(checks.path, [result] {
    CHILD_EXPECT(LoadChannel());
    const ResultFile r = ReadResultFile(result);
    CHILD_EXPECT(r.ok && (int)r.cells.size() == NoCells + 1);
    if (!r.ok) return;
    auto at = [&](double x, double y, double z) {
      for (int c = 1; c <= NoCells; ++c)
        if (std::fabs(Cxcenter[c] - x) < 1e-6 && std::fabs(Cycenter[c] - y) < 1e-6 && std::fabs(Czcenter[c] - z) < 1e-6)
          return r.cells[c][5];
      return std::nan("");
    };
    const double dp = at(71, 1, 0.45) - at(71, 9, 0.45);
    CHILD_EXPECT(dp >= 0.32 && dp <= 0.48);
  });
}

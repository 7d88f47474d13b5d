// Constituents computed with the flow on copies of the bundled channel
// (2500 cells of 10 layers of 0.1 m; group 1 brings 5000 kg/s in at the west
// end with `Component` 0 and `Concentration` 0), written to `compres` by run
// letter E and read back from it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "grid/unstructure.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo::test;

namespace {

constexpr int ChannelCells = 2500;

// The first value of every line of `compres`.
std::vector<double> FirstConstituent(const std::string& path) {
  std::vector<double> v;
  for (const std::string& line : Lines(ReadFile(path)))
    if (!line.empty()) v.push_back(std::stod(line));
  return v;
}

// How many of the first `n` values lie outside want x (1 +- rel).
int Outside(const std::vector<double>& v, int n, double want, double rel) {
  int bad = 0;
  for (int c = 0; c < n && c < (int)v.size(); ++c) bad += !(std::fabs(v[(size_t)c] - want) <= rel * want);
  return bad;
}

// Runs the channel with letters UYWE and `lines`, and expects every 3-D
// cell's first constituent in `compres` (or the file named) within rel of 5.
void ExpectFilledChannel(const std::string& lines, double rel, const std::string& file = "compres") {
  TempDir d;
  const EngineRun run = RunChannel(d.path, "UYWE", lines);
  ASSERT_EQ(run.status, 0) << run.out << ReadFile(d.file("boogie"));
  const std::vector<double> c = FirstConstituent(d.file(file));
  ASSERT_GE((int)c.size(), ChannelCells);
  EXPECT_EQ(Outside(c, ChannelCells, 5.0, rel), 0);
  EXPECT_EQ(ReadFile(d.file("boogie")).find("is not available yet"), std::string::npos);
}

}  // namespace

// The "M" load of group 1 fills the channel at 5.00: the group's water
// enters once, not once with its own concentration 0 and once with the load
// (which would give 2.50).  150 outer iterations fill the channel; the
// flow's convergence would take three times as long.
TEST(WqRuns, AnInflowLoadFillsTheChannel) { ExpectFilledChannel("F 50 1\nM 1 0 5.0\nK 1 150 50000\n", 0.005); }

// "P 9" 150: the driver writes compres.000 at its last iteration, letter E
// the next numbered file.
TEST(WqRuns, AnInflowLoadFillsTheChannelWithTheFastDriver) {
  ExpectFilledChannel("F 50 1\nM 1 0 5.0\nF 170 1\nK 1 150 50000\nP 9 150\n", 0.005, "compres.000");
}

// The multi-block driver solves the constituents on the 3-D cells only;
// 100 outer iterations fill them.
TEST(WqRuns, AnInflowLoadFillsTheChannelWithTheMultiBlockDriver) {
  ExpectFilledChannel("F 50 1\nM 1 0 5.0\nF 68 1\nK 1 100 50000\n", 0.01);
}

// The light field of "Q 6100" with kappa 0.5 /m under 250 at the surface:
// the top cells see it through half their 0.1 m, the second cells through
// 0.15 m, the bottom cells through 0.95 m.
TEST(WqRuns, LightField) {
  TempDir d;
  WriteFile(d.file("timei"), "I 0 0 0 0 0 250.0\nI 100000 0 0 0 0 250.0\n");
  const EngineRun run = RunChannel(d.path, "UYWE",
                                   "F 50 1\nF 17 100\nF 33 100 1\nK 1 1 50000\n"
                                   "Q 6100 0 1 0 0 0 0 0 0.0 0.5 0 0 0 0 0 0 0 0\n");
  ASSERT_EQ(run.status, 0) << run.out << ReadFile(d.file("boogie"));
  const std::vector<double> c = FirstConstituent(d.file("compres"));
  ASSERT_EQ((int)c.size(), ChannelCells);
  // The cells of each column, from the rebuilt cell list.
  TempDir e;
  ExpectCleanChild(e.path, [&c] {
    CHILD_EXPECT(LoadChannel());
    CHILD_EXPECT(telvo::Unstructure() >= 0 && telvo::NoCells == ChannelCells);
    for (int i = 2; i <= 51; ++i)
      for (int j = 2; j <= 6; ++j) {
        std::vector<int> column;
        for (int k = (int)telvo::GridZ[i][j][0]; k >= 1; k = telvo::Ccellt[k]) column.push_back(k);
        CHILD_EXPECT(column.size() == 10);
        if (column.size() != 10) return;
        CHILD_EXPECT_NEAR(c[(size_t)column[9] - 1], 243.83, 0.01);
        CHILD_EXPECT_NEAR(c[(size_t)column[8] - 1], 231.94, 0.01);
        CHILD_EXPECT_NEAR(c[(size_t)column[0] - 1], 155.47, 0.01);
      }
  });
}

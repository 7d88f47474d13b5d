/*
 * Makes test cases out of the text of examples/channel: its files are read as strings, edited and
 * written to a test's folder, so the source tree is only read. ChannelControl() supplies the
 * control text for both the copied and the shortened case. The shortened one has no grid files to
 * copy, so a forked child builds them before the parent writes the control file. LoadChannel()
 * instead fills the engine's state in the calling process.
 */
#include "support/channel_case.h"

#include <cstdio>
#include <sstream>

#include <gtest/gtest.h>

#include "files/unstruc.h"
#include "grid/interpolate_boundary.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/grid_fixture.h"

namespace telvo::test {

std::string ChannelCaseDir() { return std::string(TELVO2_SOURCE_DIR) + "/examples/channel/"; }

std::string ChannelControl(const std::string& letters) {
  std::string control = ReadFile(ChannelCaseDir() + "control");
  // The whole "F 2" line, whatever the example computes.
  const size_t at = control.find("\nF 2 ");
  // The match begins at the line end before "F 2 ", so end - at - 1 is the line's length without
  // its own line end, which stays. Without such a line the text comes back unchanged.
  if (at != std::string::npos) {
    const size_t end = control.find('\n', at + 1);
    control.replace(at + 1, end == std::string::npos ? std::string::npos : end - at - 1, "F 2 " + letters);
  }
  return control;
}

std::string ChannelPointsWithBed(const std::function<double(int, int, double, double, double)>& bed) {
  std::istringstream in(ReadFile(ChannelCaseDir() + "koordina"));
  std::string out, line;
  while (std::getline(in, line)) {
    int i, j;
    double x, y, z, s;
    // A line that does not give all six numbers is left out of the result.
    if (std::sscanf(line.c_str(), "%d %d %lf %lf %lf %lf", &i, &j, &x, &y, &z, &s) != 6) continue;
    char b[160];
    std::snprintf(b, sizeof b, "%d %d %f %f %f %f\n", i, j, x, y, bed(i, j, x, y, z), s);
    out += b;
  }
  return out;
}

void CopyChannel(const std::string& dir, const std::string& letters, const std::string& extra) {
  for (const char* f : {"unstruc", "koordina"}) WriteFile(dir + "/" + f, ReadFile(ChannelCaseDir() + f));
  WriteFile(dir + "/control", ChannelControl(letters) + extra);
}

namespace {

constexpr int kShortI = 6, kShortJ = 2;

}  // namespace

std::string CutChannelControl(const std::string& letters) {
  std::string control = ChannelControl(letters);
  const size_t g1 = control.find("G 1 52 7 11 1\n");
  if (g1 != std::string::npos)
    control.replace(g1, 14, "G 1 " + std::to_string(kShortI + 2) + " " + std::to_string(kShortJ + 2) + " 11 1\n");
  return control;
}

void CopyShortChannel(const std::string& dir, const std::string& letters, const std::string& extra) {
  constexpr int ni = kShortI, nj = kShortJ;
  const std::string control = CutChannelControl(letters);
  // Returns before anything is built when the grid line was not found and the control still has
  // the full size.
  ASSERT_NE(control.find("G 1 8 4 11 1\n"), std::string::npos);
  ExpectCleanChild(dir, [&] {
    StartUpToAllocation(control);
    FixtureBlock b;
    b.iLast = ni + 1;
    b.jLast = nj + 1;
    FillFixtureBlock(b, [](int i, int j) { return FixturePoint{2.0 * (i - 1), 2.0 * (j - 1), 0.0, 1.0}; });
    CHILD_EXPECT(Unstructure() == 1);
    // Group 1 lets the channel's 5 m3/s in at the west end, group 2 out at
    // the east end: a point at the centre of each column's side.
    for (int k = 1; k <= 2; ++k) {
      DischargeGroup& g = DischargeGroups[k];
      g.Inflow = k == 1;
      g.ZeroGradient = g.Component = 0;
      g.LevelFrom = 1;
      g.LevelTo = 151;
      g.Discharge = 5000.0;
      g.NoSurfaces = g.NoPoints = 0;
      for (int j = 2; j <= nj + 1; ++j, ++g.NoPoints) {
        g.X[g.NoPoints] = k == 1 ? 0.0 : 2.0 * ni;
        g.Y[g.NoPoints] = 0.5 * (GridY[1][j - 1] + GridY[1][j]);
      }
    }
    metric();
    InterpolateBoundary();
    CHILD_EXPECT(WriteUnstrucFile() == 1);
  });
  WriteFile(dir + "/koordina", ReadFile(dir + "/koordina.t"));
  // The child built the grid without `extra`, which joins only here.
  WriteFile(dir + "/control", control + extra);
}

std::string ChannelGridWithEmptyDepthAveragedBlock() {
  // The header, the points, cells and faces, then the block line.
  constexpr int blockLine = 2 + 3366 + 2500 + 8300;
  const std::string unstruc = ReadFile(ChannelCaseDir() + "unstruc");
  const std::string block = LineOf(unstruc, blockLine);
  // The ranges 2501 to 2500 and 8301 to 8300 end before they start, so the block adds no cell or
  // face and the header keeps its totals.
  const std::string empty = "2 51 2 6 0 1 11 1 0 1 2501 2500 8301 8300 3366 3366 1 0.000000 0.000000";
  return ReplaceLine(ReplaceLine(unstruc, blockLine, block + "\n" + empty), 1, "1 2500 8300 2 0 0 0 3366");
}

bool LoadChannel(const std::string& extraControl) {
  for (const char* f : {"unstruc", "koordina"}) WriteFile(f, ReadFile(ChannelCaseDir() + f));
  StartUpToAllocation(ReadFile(ChannelCaseDir() + "control") + extraControl);
  return telvo::ReadUnstrucFile() == 0;
}

}  // namespace telvo::test

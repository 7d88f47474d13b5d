// The point results on the channel's cell list with a flow set by hand: the
// point limits of `interpol`, the neighbours a point at the edge lacks, both
// walls sampled alike, and a point far from every cell.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "files/habitat_summaries.h"
#include "files/point_results.h"
#include "files/result_file.h"
#include "files/small_grid.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo;
using namespace telvo::test;

namespace {

void LoadFlowingChannel(int f48) {
  CHILD_EXPECT(LoadChannel());
  for (int c = 1; c <= NoCells; ++c) Cvelx[c] = 0.5, Ckinen[c] = 0.001, Cepsilon[c] = 1e-4;
  ResultFormat = f48;
}

std::string Points(int n) {
  std::string text;
  for (int m = 0; m < n; ++m) text += "M 51 " + std::to_string(1 + m % 9) + " ";
  return text;
}

}  // namespace

// 1,200 points: layouts 2 and 14 take 1,000 and all of them; layout 1 writes
// an empty file.
TEST(PointResults, PointLimitsOfTheLayouts) {
  ExpectCleanChild([] {
    LoadFlowingChannel(14);
    WriteFile("interpol", Points(1200));
    CHILD_EXPECT(WritePointResults() == 0);
    CHILD_EXPECT(LineCount(ReadFile("interres")) == 1200);
    ResultFormat = 2;
    CHILD_EXPECT(WritePointResults() == 0);
    CHILD_EXPECT(LinesStartingWith(ReadFile("interres"), "M ").size() == 1000);
    ResultFormat = 1;
    CHILD_EXPECT(WritePointResults() == 0);
    CHILD_EXPECT(FileExists("interres") && ReadFile("interres").empty());
    // Without interpol nothing is written.
    std::remove("interpol");
    std::remove("interres");
    CHILD_EXPECT(WritePointResults() == 0);
    CHILD_EXPECT(!FileExists("interres"));
  });
}

// A point that is not one refuses the list: nothing is written along it, and
// the status text and `boogie` say where.
TEST(PointResults, BadNumberRefusesTheList) {
  ExpectCleanChild([] {
    LoadFlowingChannel(2);
    WriteFile("interpol", "M 51 1\nM 51 nan\n");
    CHILD_EXPECT(WritePointResults() == 0);
    CHILD_EXPECT(!FileExists("interres"));
    const std::string reason = "Error reading interpol file, line 2: a number expected, found 'nan'";
    CHILD_EXPECT(GetMessageText() == reason);
    CHILD_EXPECT(EndsWith(ReadFile("boogie"), reason + "\n"));
  });
}

// A point on the channel's south edge: its top cell has no south neighbour,
// so s and sw are 0 with weight 0; the profile uses c and w.  A point 20 km
// away has no cell: its M line and no profile, a Z line of zeros, a section
// line of zeros.
TEST(PointResults, EdgeAndFarPoints) {
  ExpectCleanChild([] {
    LoadFlowingChannel(2);
    WriteFile("interpol", "M 51.2 0.2\nM 20000 20000\n");
    CHILD_EXPECT(WritePointResults() == 0);
    const std::vector<std::string> lines = Lines(ReadFile("interres"));
    CHILD_EXPECT(lines.size() == 12);
    int c, s, w, sw;
    double wc, ws, ww, wsw;
    CHILD_EXPECT(std::sscanf(lines[0].c_str(), "M %*f %*f %d %d %d %d %lf %lf %lf %lf", &c, &s, &w, &sw, &wc, &ws,
                             &ww, &wsw) == 8);
    CHILD_EXPECT(c != 0 && s == 0 && w != 0 && sw == 0 && ws == 0 && wsw == 0 && wc > 0 && ww > 0);
    CHILD_EXPECT(lines[1] == "0.950000 0.500000 0.000000 0.000000 0.001000 0.000100");
    CHILD_EXPECT(lines[11] == "M 20000.000000 20000.000000 0 0 0 0 0.000000 0.000000 0.000000 0.000000");
    ResultFormat = 4;
    CHILD_EXPECT(WritePointResults() == 0);
    CHILD_EXPECT(LineOf(ReadFile("interres"), 2) == "Z 20000.000000 20000.000000 0.000000 0.000000");
    ResultFormat = 12;
    CHILD_EXPECT(WriteSectionVtk() == 0);
    const std::string vtk = ReadFile("ParaView2.vtk");
    CHILD_EXPECT(vtk.find("\n20000.000000 0.000000 0.000000\n") == std::string::npos);
    const std::vector<std::string> v = Lines(vtk);
    // The far point's levels: the last 12 lines of the first layer.
    int at = 0;
    while (at < (int)v.size() && v[at].rfind("POINTS", 0) != 0) ++at;
    const double far = std::stod(v[at + 13].substr(0, v[at + 13].find(' ')));
    CHILD_EXPECT(far > 19000);
    for (int k = 13; k <= 24; ++k) CHILD_EXPECT(v[at + k].substr(v[at + k].find(' ')) == " 0.000000 0.000000");
    int data = 0;
    while (data < (int)v.size() && v[data] != "LOOKUP_TABLE default") ++data;
    std::string zeros;
    for (int k = 0; k < 12; ++k) zeros += "0.000000 ";
    CHILD_EXPECT(v[data + 2] == zeros);
  });
}

// The flow mirrored about the channel's axis y = 5 m (u = 1 + |y - 5| at the
// cell centres: 5 m/s in both wall rows, 1 m/s in the middle): points
// mirrored across the axis near either wall sample only the wall row, so
// layout 2 gives u = 5 at all four, with no cells beyond the wall, and layout
// 14 the wall row's 5 m2/s.  (Beside the north wall the next row, away from
// the wall, came in.)
TEST(PointResults, BothWallsAreSampledAlike) {
  ExpectCleanChild([] {
    LoadFlowingChannel(2);
    for (int c = 1; c <= NoCells; ++c) Cvelx[c] = 1.0 + std::fabs(Cycenter[c] - 5.0);
    WriteFile("interpol", "M 51.2 0.2\nM 51.2 0.6\nM 51.2 9.4\nM 51.2 9.8\n");
    CHILD_EXPECT(WritePointResults() == 0);
    const std::vector<std::string> m = LinesStartingWith(ReadFile("interres"), "M ");
    CHILD_EXPECT(m.size() == 4);
    for (const std::string& line : m) {
      int c, s, w, sw;
      CHILD_EXPECT(std::sscanf(line.c_str(), "M %*f %*f %d %d %d %d", &c, &s, &w, &sw) == 4);
      CHILD_EXPECT(c != 0 && s == 0 && w != 0 && sw == 0);
    }
    const std::vector<std::string> lines = Lines(ReadFile("interres"));
    for (size_t at = 0; at < lines.size(); at += 11) {
      double level, u;
      CHILD_EXPECT(std::sscanf(lines[at + 1].c_str(), "%lf %lf", &level, &u) == 2);
      CHILD_EXPECT_NEAR(u, 5.0, 1e-12);
    }
    ResultFormat = 14;
    CHILD_EXPECT(WritePointResults() == 0);
    const std::vector<std::string> q = Lines(ReadFile("interres"));
    CHILD_EXPECT(q.size() == 4);
    double v[4];
    for (int n = 0; n < 4; ++n) CHILD_EXPECT(std::sscanf(q[n].c_str(), "Q %*f %*f %lf", &v[n]) == 1);
    // 5 m/s over the 1 m depth: the per-width discharge of the wall row.
    for (int n = 0; n < 4; ++n) CHILD_EXPECT_NEAR(v[n], 5.0, 1e-5);
  });
}

// Still water: every speed is 0, and so is the largest; all the area lies in
// speed class 0 and the classes' upper speeds are 0.
TEST(Habitat, StillWater) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel());
    WriteHabitat();
    const std::vector<std::string> lines = Lines(ReadFile("habitat"));
    CHILD_EXPECT(lines.size() == 21);
    CHILD_EXPECT(lines[1] == "0.050000 0.000000 0.000000 1000.000000");
    CHILD_EXPECT(lines[20] == "1.000000 1000.000000 0.000000 0.000000");
  });
}

// The point results on the channel's cell list with a flow set by hand: the
// point limits of `interpol`, the neighbours a point at the edge lacks, both
// walls sampled alike, and a point far from every cell.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/habitat_summaries.h"
#include "files/point_list.h"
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

// The names in the working folder.
std::vector<std::string> FolderNames() {
  std::vector<std::string> names;
  if (DIR* d = opendir(".")) {
    while (const dirent* e = readdir(d))
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
    closedir(d);
  }
  return names;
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

namespace {

// A flow mirrored about the channel's axis y = 5 m, and a water surface and
// bed mirrored there too, all sloping along x.
void MirrorFlow() {
  auto across = [](double y) { return std::fabs(y - 5.0); };
  for (int c = 1; c <= NoCells; ++c) {
    const double a = across(Cycenter[c]);
    Cvelx[c] = 1.0 + a + 0.01 * Cxcenter[c];
    Cvely[c] = 0.0;
    Cvelz[c] = 0.01 * a;
    Ckinen[c] = 0.001 * (1.0 + a);
    Cepsilon[c] = 1e-4 * (1.0 + a * a);
  }
  NoWq = 1;
  if (Cwq.dim(0) < 1) CHILD_EXPECT(Cwq.allocate(1, Cvelx.size()));
  for (int c = 1; c <= NoCells; ++c) Cwq[0][c] = 10.0 + across(Cycenter[c]);
  for (idx_t i = 0; i < GridZ.dim(0); ++i)
    for (idx_t j = 0; j < GridZ.dim(1); ++j) {
      const double a = across(GridY[i][j]);
      GridZ[i][j][1] = -0.1 * a - 0.001 * GridX[i][j];
      GridZ[i][j][NoGridLinesK] = 1.0 + 0.05 * a * a - 0.001 * GridX[i][j];
    }
}

// The values of every line of `interres`: a head line without its letter,
// the point's coordinates and (layout 2) the cells and their weights.
std::vector<std::vector<double>> Values(const std::string& text) {
  std::vector<std::vector<double>> values;
  for (const std::string& line : Lines(text)) {
    const bool head = !line.empty() && std::isalpha((unsigned char)line[0]);
    std::vector<double> v = NumbersIn(head ? line.substr(1) : line);
    if (head) v.erase(v.begin(), v.begin() + std::min<size_t>(v.size(), line[0] == 'M' ? v.size() : 2));
    values.push_back(v);
  }
  return values;
}

}  // namespace

// Every layout at mirror points of a symmetric channel gives mirror values:
// on a column centre beside each wall, on the centre lines and the grid
// lines of the columns, near and on the walls.  A point equally near two
// grid points had taken the first one found, and the inverse distances of
// the cells around it jumped there: layout 2 gave u 7 % apart at the
// centres of the columns beside the two walls, layout 5 a speed beside one
// wall and 0 beside the other, layout 4 other levels on a grid line.  At a
// column centre the values are the column's own.
TEST(PointResults, MirrorPointsGiveMirrorValues) {
  ExpectCleanChild([] {
    LoadFlowingChannel(2);
    MirrorFlow();
    const double points[][2] = {{51, 1},     {51.2, 1}, {50, 1},     {51.2, 2},  {50, 2},
                                {51.3, 3},   {51, 4},   {51.2, 0.2}, {51.2, 0},  {51, 0.6}};
    std::string south, north;
    for (const auto& p : points) {
      char line[80];
      std::snprintf(line, sizeof line, "M %g %g\n", p[0], p[1]);
      south += line;
      std::snprintf(line, sizeof line, "M %g %g\n", p[0], 10.0 - p[1]);
      north += line;
    }
    for (int f48 : {2, 3, 4, 5, 14}) {
      ResultFormat = f48;
      WriteFile("interpol", south);
      CHILD_EXPECT(WritePointResults() == 0);
      const std::string a = ReadFile("interres");
      WriteFile("interpol", north);
      CHILD_EXPECT(WritePointResults() == 0);
      const std::string b = ReadFile("interres");
      const auto va = Values(a), vb = Values(b);
      CHILD_EXPECT(va.size() == vb.size() && va.size() >= 10);
      for (size_t n = 0; n < std::min(va.size(), vb.size()); ++n) {
        bool same = va[n].size() == vb[n].size();
        for (size_t k = 0; same && k < va[n].size(); ++k) same = std::fabs(va[n][k] - vb[n][k]) <= 2e-6;
        if (!same)
          ChildFail(__FILE__, __LINE__,
                    "layout " + std::to_string(f48) + ": '" + Lines(a)[n] + "' against '" + Lines(b)[n] + "'");
      }
      // The first point lies on the centre of the top cell at (51, 1): u =
      // 1 + 4 + 0.51, its speed too.
      if (f48 == 2) CHILD_EXPECT(va.size() > 1 && va[1].size() == 6 && std::fabs(va[1][1] - 5.51) < 1e-9);
      if (f48 == 5) CHILD_EXPECT(!va.empty() && va[0].size() == 1 && std::fabs(va[0][0] - 5.51) < 2e-6);
    }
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

// What the limits of a write leave out of `interpol`, as the note at the
// start of the run counts it, against what the writes take: past 1,000
// points (F 48 1 to 5 and 12), past 30,000 characters besides the numbers,
// nothing within 10,000 points (F 48 14); nothing counted for a list the
// write refuses or does not find, or for a value of F 48 that reads none.
TEST(PointResults, WhatTheLimitsLeaveOut) {
  ExpectCleanChild([] {
    LoadFlowingChannel(2);
    auto lined = [](int n) {
      std::string text;
      for (int m = 0; m < n; ++m) text += "M 51 " + std::to_string(1 + m % 9) + "\n";
      return text;
    };
    // 29,990 characters of comment, then ten points of 8 characters.
    std::string chars = std::string(29990, 'x') + "\n";
    for (int m = 0; m < 10; ++m) chars += "M 51 2\n";
    struct Case {
      const char* name;
      int f48;
      std::string interpol;  // "" none
      int kept, leftOut, line;
    };
    const Case cases[] = {
        {"1,200 points, F 48 2", 2, lined(1200), 1000, 200, 1001},
        {"1,200 points, F 48 12", 12, lined(1200), 1000, 200, 1001},
        {"1,200 points, F 48 14", 14, lined(1200), 1200, 0, 0},
        {"1,000 points", 5, lined(1000), 1000, 0, 0},
        // The M and the line end of each point count: five fit.
        {"past the characters", 3, chars, 5, 5, 7},
        {"a bad number after the limit", 2, lined(1200) + "M 51 nan\n", 0, 0, 0},
        {"no list", 2, "", 0, 0, 0},
        {"F 48 13 reads none", 13, lined(1200), 0, 0, 0},
    };
    for (const Case& c : cases) {
      std::remove("interpol");
      if (!c.interpol.empty()) WriteFile("interpol", c.interpol);
      const PointListCut cut = PointListCutOf(PointListLimitsOf(c.f48));
      if (cut.kept != c.kept || cut.leftOut != c.leftOut || cut.firstLine != c.line)
        ChildFail(__FILE__, __LINE__,
                  std::string(c.name) + ": " + std::to_string(cut.kept) + " kept, " + std::to_string(cut.leftOut) +
                      " left out from line " + std::to_string(cut.firstLine));
      // The writes take what the note says they keep.
      ResultFormat = c.f48;
      std::remove("interres");
      if (c.f48 == 2 && c.leftOut > 0) {
        CHILD_EXPECT(WritePointResults() == 0);
        CHILD_EXPECT((int)LinesStartingWith(ReadFile("interres"), "M ").size() == cut.kept);
      }
      if (c.f48 == 3 && c.leftOut > 0) {
        CHILD_EXPECT(WritePointResults() == 0);
        CHILD_EXPECT((int)LinesStartingWith(ReadFile("interres"), "Q ").size() == cut.kept);
      }
    }
  });
}

// The values of "F 48" that give a result write an output of its own are
// those ResultFormatChoosesOutput names: each value from 0 to 100, written
// with a point list beside it.
TEST(ResultFormats, TheValuesThatChooseAnOutput) {
  ExpectCleanChild([] {
    LoadFlowingChannel(0);
    WriteFile("interpol", "M 51 2\nM 52 3\n");
    const std::vector<std::string> own = {"result", "bedres.t", "interpol", "unstruc", "koordina", "control", "boogie"};
    for (int f48 = 0; f48 <= 100; ++f48) {
      ResultFormat = f48;
      CHILD_EXPECT(WriteResultFile() == 0);
      std::vector<std::string> made;
      for (const std::string& name : FolderNames())
        if (std::find(own.begin(), own.end(), name) == own.end()) made.push_back(name), std::remove(name.c_str());
      if (made.empty() == ResultFormatChoosesOutput(f48))
        ChildFail(__FILE__, __LINE__, "F 48 " + std::to_string(f48) + ": " + std::to_string(made.size()) + " files");
    }
  });
}

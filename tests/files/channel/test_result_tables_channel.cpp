// The point results, tables and summaries of the result writer on the
// computed channel (letters U R M): the flow of 5 m3/s, 0.5 m/s and 1 m deep
// seen through each of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <sys/stat.h>
#include <string>
#include <vector>

#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"
#include "support/vtk_reader.h"

using namespace telvo::test;

namespace {

const char* const FivePoints = "M 51 1\nM 51 3\nM 51 5\nM 51 7\nM 51 9\n";

// Writes the channel's result with `lines` appended to the control file and
// `interpol` holding `points`: by default five points across the channel at
// x = 51 m.
EngineRun WriteOnChannelFlow(const TempDir& d, const std::string& lines, const std::string& points = FivePoints) {
  if (!FileExists(TELVO_CHANNEL_RESULT)) {
    ADD_FAILURE() << TELVO_CHANNEL_RESULT << " is missing: run these checks through ctest (ChannelResultFixture)";
    return {};
  }
  CopyChannel(d.path, "URM", lines);
  WriteFile(d.file("result"), ReadFile(TELVO_CHANNEL_RESULT));
  WriteFile(d.file("interpol"), points);
  return RunEngine(d.path);
}

std::vector<double> Numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> v;
  for (double x; in >> x;) v.push_back(x);
  return v;
}

}  // namespace

// "F 48" 13 and 22: one line of 11 numbers per cell, one of 3 per bottom cell.
TEST(ResultTablesChannel, CellTables) {
  TempDir d;
  EngineRun run = WriteOnChannelFlow(d, "F 48 13\n");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> lines = Lines(ReadFile(d.file("NagelPkt.dat")));
  ASSERT_EQ(lines.size(), 2500u);
  double u = 0, v = 0, xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9, zmin = 1e9, zmax = -1e9;
  for (const std::string& l : lines) {
    const std::vector<double> n = Numbers(l);
    ASSERT_EQ(n.size(), 11u) << l;
    xmin = std::min(xmin, n[0]), xmax = std::max(xmax, n[0]);
    ymin = std::min(ymin, n[1]), ymax = std::max(ymax, n[1]);
    zmin = std::min(zmin, n[2]), zmax = std::max(zmax, n[2]);
    u += n[3] / 2500, v += n[4] / 2500;
    EXPECT_EQ(l.substr(l.rfind(' ') + 1), "0.000000e+00");
  }
  const double want[6] = {1, 99, 1, 9, 0.05, 0.95}, got[6] = {xmin, xmax, ymin, ymax, zmin, zmax};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(got[k], want[k], 1e-6) << k;
  EXPECT_NEAR(u, 0.5, 0.005);
  EXPECT_NEAR(v, 0.0, 0.005);

  TempDir d2;
  run = WriteOnChannelFlow(d2, "F 48 22\n");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> bed = Lines(ReadFile(d2.file("beddata.sim")));
  ASSERT_EQ(bed.size(), 250u);
  for (const std::string& l : bed) EXPECT_EQ(l.substr(l.rfind(' ') + 1), "0.000000") << l;
}

// "F 48" 14: twice the flow per unit width through the line of points; the
// five 2 m strips carry the channel's 5 m3/s.
TEST(ResultTablesChannel, SectionDischarges) {
  TempDir d;
  const EngineRun run = WriteOnChannelFlow(d, "F 48 14\n");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> lines = Lines(ReadFile(d.file("interres")));
  ASSERT_EQ(lines.size(), 5u);
  double sum = 0;
  for (int m = 0; m < 5; ++m) {
    char head[64];
    std::snprintf(head, sizeof head, "Q 51.000000 %d.000000 ", 2 * m + 1);
    EXPECT_EQ(lines[m].rfind(head, 0), 0u) << lines[m];
    sum += Numbers(lines[m].substr(2)).back();
  }
  EXPECT_NEAR(2 * sum, 5.0, 0.05);
}

// "F 48" 14 across the channel at x = 50 m, every 0.25 m from wall to wall:
// the flow is symmetric about y = 5 m, so mirrored points give the same q,
// beside the walls too, and the ten points y = 0.5, 1.5, ..., 9.5 m, 1 m
// apart, sum to the discharge of 5 m3/s.  (Both walls differed: 0.461230 at
// y = 1 m and 0.480358 at 9 m, and the ten points summed to 5.018.)
TEST(ResultTablesChannel, SectionAcrossIsSymmetricAndCarriesTheDischarge) {
  std::string points;
  for (int n = 1; n <= 39; ++n) points += "M 50.0 " + std::to_string(0.25 * n) + "\n";
  TempDir d;
  const EngineRun run = WriteOnChannelFlow(d, "F 48 14\n", points);
  ASSERT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> lines = Lines(ReadFile(d.file("interres")));
  ASSERT_EQ(lines.size(), 39u);
  std::vector<double> q;
  for (const std::string& l : lines) {
    const std::vector<double> n = Numbers(l.substr(2));
    ASSERT_EQ(n.size(), 3u) << l;
    q.push_back(n[2]);
  }
  for (int n = 0; n < 39; ++n) EXPECT_NEAR(q[n], q[38 - n], 1e-4) << "y = " << 0.25 * (n + 1);
  double sum = 0.0;
  for (int n = 1; n < 39; n += 4) sum += q[n] * 1.0;
  EXPECT_NEAR(sum, 5.0, 0.005);
}

// "F 48" 2 and 4: the profiles from the surface down, and the levels.
TEST(ResultTablesChannel, ProfilesAndLevels) {
  TempDir d;
  EngineRun run = WriteOnChannelFlow(d, "F 48 2\n");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> lines = Lines(ReadFile(d.file("interres")));
  ASSERT_EQ(lines.size(), 55u);
  for (int m = 0; m < 5; ++m) {
    const int at = 11 * m;
    EXPECT_EQ(lines[at].rfind("M 51.000000 ", 0), 0u) << lines[at];
    const std::vector<double> top = Numbers(lines[at + 1]), bottom = Numbers(lines[at + 10]);
    ASSERT_EQ(top.size(), 6u);
    ASSERT_EQ(bottom.size(), 6u);
    EXPECT_NEAR(top[0], 0.95, 1e-6);
    EXPECT_NEAR(bottom[0], 0.05, 1e-6);
    EXPECT_GT(top[1], bottom[1]);
  }
  TempDir d2;
  run = WriteOnChannelFlow(d2, "F 48 4\n");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> z = Lines(ReadFile(d2.file("interres")));
  ASSERT_EQ(z.size(), 5u);
  for (int m = 0; m < 5; ++m) {
    char want[96];
    std::snprintf(want, sizeof want, "Z 51.000000 %d.000000 0.000000 1.000000", 2 * m + 1);
    EXPECT_EQ(z[m], want);
  }
}

// "F 48" 12: the section through the five points, read by VTK.
TEST(ResultTablesChannel, SectionVtk) {
  TempDir d;
  const EngineRun run = WriteOnChannelFlow(d, "F 48 12\n");
  ASSERT_EQ(run.status, 0) << run.out;
  const VtkReport r = ReadWithVtk("vtkStructuredGridReader", d.file("ParaView2.vtk"));
  ASSERT_TRUE(r.ok) << r.output;
  ASSERT_EQ(r.datasets.size(), 1u) << r.output;
  EXPECT_EQ(r.datasets[0].points, 120);
  EXPECT_EQ(r.datasets[0].cells, 44);
  const double bounds[6] = {0, 8, 0, 0.01};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(r.datasets[0].bounds[k], bounds[k], 1e-6) << k;
  EXPECT_NEAR(r.datasets[0].bounds[5], 1.0, 1e-6);
  const VtkArray* v = r.array("Velocities");
  ASSERT_NE(v, nullptr) << r.output;
  EXPECT_EQ(v->min, 0.0);
  EXPECT_LT(v->max, 1.0);
  const std::string text = ReadFile(d.file("ParaView2.vtk"));
  EXPECT_NE(text.find("DIMENSIONS 12 5 2\n"), std::string::npos);
  // Per point 12 values: the twelfth lies below the bottom cells.
  const std::vector<std::string> lines = Lines(text.substr(text.find("LOOKUP_TABLE default\n") + 21));
  ASSERT_GE(lines.size(), 10u);
  for (int m = 0; m < 10; ++m) {
    const std::vector<double> n = Numbers(lines[m]);
    ASSERT_EQ(n.size(), 12u);
    EXPECT_EQ(n[11], 0.0);
    for (int k = 0; k < 11; ++k) EXPECT_TRUE(n[k] > 0 && n[k] < 1) << lines[m];
  }
}

// "F 48" 5 and "F 212" 8 and 9: the speeds at the points, the habitat table
// (every column 1 m deep: all 1000 m2 in the deepest class) and the lines of
// boogie.spe.
TEST(ResultTablesChannel, Summaries) {
  TempDir d;
  EngineRun run = WriteOnChannelFlow(d, "F 48 5\nF 212 9\n");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> n = LinesStartingWith(ReadFile(d.file("interres")), "N 51.000000 ");
  EXPECT_EQ(n.size(), 5u);
  const std::vector<std::string> habitat = Lines(ReadFile(d.file("habitat")));
  ASSERT_EQ(habitat.size(), 21u);
  EXPECT_EQ(habitat[0], "Depth (m), area (m2), velocity (m/s), area(m2)");
  EXPECT_EQ(habitat[20].rfind("1.000000 1000.000000 ", 0), 0u) << habitat[20];
  double speedArea = 0;
  for (int k = 1; k <= 20; ++k) {
    const std::vector<double> v = Numbers(habitat[k]);
    ASSERT_EQ(v.size(), 4u);
    if (k < 20) {
      EXPECT_EQ(v[1], 0.0);
    }
    speedArea += v[3];
  }
  EXPECT_NEAR(speedArea, 1000.0, 1e-6);
  double q1 = 0, q2 = 0;
  const std::string spe = ReadFile(d.file("boogie.spe"));
  ASSERT_EQ(std::sscanf(spe.c_str(), "Discharge (l/s): flux: %lf, velocity*area: %lf\n", &q1, &q2), 2) << spe;
  EXPECT_EQ(Lines(spe).size(), 1u);
  EXPECT_NEAR(q1, 5000, 5);
  EXPECT_NEAR(q2, 5000, 50);

  TempDir d2;
  run = WriteOnChannelFlow(d2, "F 212 8\n");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(ReadFile(d2.file("boogie.spe")), "Fraction of sloping area: 0.000000\n");
}

// A folder in place of an output: the point and table files end the process
// with -3, the summaries are named in the log and skipped.
TEST(ResultTablesChannel, OutputsThatCannotBeOpened) {
  struct Case {
    const char* folder;
    const char* lines;
    int status;
    const char* text;
  };
  const Case cases[] = {
      {"interres", "F 48 2\n", 253, "cannot open file 'interres' (Is a directory)"},
      {"NagelPkt.dat", "F 48 13\n", 253, "cannot open file 'NagelPtk.dat' (Is a directory)"},
      {"ParaView2.vtk", "F 48 12\n", 253, "cannot open file 'ParaView2.vtk' (Is a directory)"},
      {"habitat", "F 48 5\n", 0, "cannot open file 'habitat' (Is a directory)"},
      {"boogie.spe", "F 212 9\n", 0, "cannot open file 'boogie.spe' (Is a directory)"},
      {"beddata.sim", "F 48 22\nF 212 8\n", 0, "cannot open file 'beddata.sim' (Is a directory)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    TempDir d;
    ASSERT_EQ(mkdir(d.file(c.folder).c_str(), 0755), 0);
    const EngineRun run = WriteOnChannelFlow(d, c.lines);
    EXPECT_EQ(run.status, c.status) << run.out;
    const std::string log = ReadFile(d.file("boogie"));
    EXPECT_NE(log.find(std::string(c.text) + "\n"), std::string::npos) << log;
    if (c.status == 0) {
      EXPECT_EQ(run.out, " Initial run finished       \n");
    }
    // The steps after a skipped table still run.
    if (std::string(c.folder) == "beddata.sim") {
      EXPECT_TRUE(FileExists(d.file("boogie.spe")));
    }
  }
}

// The Tecplot files of the computed channel: each check copies the case and
// the flow that the ChannelResult fixture computed, appends its own lines to
// the control file and lets run letters U R M read the flow back and write it,
// and opens what was written with VTK's Tecplot reader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"
#include "support/vtk_reader.h"

using namespace telvo;
using namespace telvo::test;

namespace {

EngineRun RunTecplotOnChannelFlow(const TempDir& d, const std::string& lines) {
  if (!FileExists(TELVO_CHANNEL_RESULT)) {
    ADD_FAILURE() << TELVO_CHANNEL_RESULT << " is missing: run these checks through ctest (ChannelResultFixture)";
    return {};
  }
  CopyChannel(d.path, "URM", lines);
  WriteFile(d.file("result"), ReadFile(TELVO_CHANNEL_RESULT));
  return RunEngine(d.path);
}

// Numbers of a data row; false when the line holds anything else.
bool TecplotNumbers(const std::string& line, std::vector<double>& v) {
  v.clear();
  const char* s = line.c_str();
  for (;;) {
    char* end;
    const double x = std::strtod(s, &end);
    if (end == s) break;
    v.push_back(x);
    s = end;
  }
  while (*s == ' ') ++s;
  return *s == '\0';
}

void ExpectRange(const VtkReport& r, const std::string& name, double lo, double hi, double tol) {
  const VtkArray* a = r.array(name);
  ASSERT_NE(a, nullptr) << name << "\n" << r.output;
  EXPECT_EQ(a->components, 1) << name;
  EXPECT_NEAR(a->min, lo, tol) << name;
  EXPECT_NEAR(a->max, hi, tol) << name;
}

}  // namespace

// "F 48" 8 writes both files; "G 24" adds the cell count of the column (i)
// and the depth (y) to each.
TEST(TecplotChannel, PlanAndFiniteElementFiles) {
  TempDir d;
  const EngineRun run = RunTecplotOnChannelFlow(d, "F 48 8\nG 24 2 i 0 0 y 0 0\n");
  ASSERT_EQ(run.status, 0) << run.out;

  const std::vector<std::string> plan = Lines(ReadFile(d.file("tecplot2.dat")));
  ASSERT_EQ(plan.size(), 4u + 364u);
  EXPECT_EQ(plan[0].rfind("TITLE = \"PLAN-2_", 0), 0u) << plan[0];
  EXPECT_TRUE(EndsWith(plan[0], "Written from initial\"")) << plan[0];
  EXPECT_EQ(plan[1], "VARIABLES=\"X1\",\"X2\",\"X3\",\"Ux\",\"Uy\",\"No. cells vertical direction\",\"Depth\"");
  EXPECT_EQ(plan[2], "ZONE I=52,J=7,F=POINT");
  EXPECT_EQ(plan[3], "SOLUTIONTIME=0.000000");
  std::vector<double> v;
  for (size_t k = 4; k < plan.size(); ++k) EXPECT_TRUE(TecplotNumbers(plan[k], v) && v.size() == 7) << plan[k];

  const VtkReport p = ReadWithVtk("vtkTecplotReader", d.file("tecplot2.dat"));
  ASSERT_TRUE(p.ok) << p.output;
  ASSERT_EQ(p.datasets.size(), 1u) << p.output;
  EXPECT_EQ(p.datasets[0].type, "vtkStructuredGrid");
  EXPECT_EQ(p.datasets[0].points, 364);
  EXPECT_EQ(p.datasets[0].cells, 306);
  // The reader reads single precision.
  ExpectRange(p, "X1", 0, 100, 1e-6);
  ExpectRange(p, "X2", 0, 10, 1e-6);
  ExpectRange(p, "X3", 0.15, 0.15, 1e-6);  // the centre of the second cell
  ExpectRange(p, "No. cells vertical direction", 10, 10, 0);
  ExpectRange(p, "Depth", 1, 1, 1e-6);
  const VtkArray* ux = p.array("Ux");
  const VtkArray* uy = p.array("Uy");
  ASSERT_TRUE(ux && uy) << p.output;
  EXPECT_TRUE(ux->min > 0 && ux->max < 1) << ux->min << " " << ux->max;
  EXPECT_TRUE(std::fabs(uy->min) < 0.05 && std::fabs(uy->max) < 0.05) << uy->min << " " << uy->max;

  const std::vector<std::string> fe = Lines(ReadFile(d.file("tecplfe.dat")));
  ASSERT_EQ(fe.size(), 3u + 3366u + 2500u);
  EXPECT_EQ(fe[0].rfind("TITLE = \"FE_", 0), 0u) << fe[0];
  EXPECT_EQ(fe[1],
            "VARIABLES=\"X1\",\"X2\",\"X3\",\"Ux\",\"Uy\",\"No\",\"No_cells vertical direction\",\"Depth\"");
  EXPECT_EQ(fe[2], "ZONE N=3366,E=2500,F=FEPOINT, ET=BRICK");
  // The column's cell count is 10 at the bed, 1 at the surface.
  for (size_t k = 3; k < 3 + 3366; ++k) {
    ASSERT_TRUE(TecplotNumbers(fe[k], v) && v.size() == 8) << fe[k];
    if (v[2] == 0.0) {
      EXPECT_EQ(v[6], 10.0) << fe[k];
    } else if (v[2] == 1.0) {
      EXPECT_EQ(v[6], 1.0) << fe[k];
    }
  }
  // The cell lines are the corner lists of the grid file.
  const std::vector<std::string> cells(fe.begin() + 3 + 3366, fe.end());
  ExpectCleanChild([&] {
    CHILD_EXPECT(LoadChannel());
    CHILD_EXPECT(NoCells == 2500);
    for (int c = 1; c <= NoCells && c <= (int)cells.size(); ++c) {
      char line[160];
      std::snprintf(line, sizeof line, "%d %d %d %d %d %d %d %d", Cpoint1[c], Cpoint2[c], Cpoint3[c], Cpoint4[c],
                    Cpoint5[c], Cpoint6[c], Cpoint7[c], Cpoint8[c]);
      CHILD_EXPECT(cells[c - 1] == line);
    }
  });

  const VtkReport r = ReadWithVtk("vtkTecplotReader", d.file("tecplfe.dat"));
  ASSERT_TRUE(r.ok) << r.output;
  ASSERT_EQ(r.datasets.size(), 1u) << r.output;
  EXPECT_EQ(r.datasets[0].type, "vtkUnstructuredGrid");
  EXPECT_EQ(r.datasets[0].points, 3366);
  EXPECT_EQ(r.datasets[0].cells, 2500);
  EXPECT_EQ(r.datasets[0].cellTypes, (std::map<int, long>{{12, 2500}}));
  ExpectRange(r, "X3", 0, 1, 1e-6);
  ExpectRange(r, "No", 0, 0, 0);
  ExpectRange(r, "No_cells vertical direction", 1, 10, 0);
  ExpectRange(r, "Depth", 1, 1, 1e-6);
}

// A folder in place of a Tecplot file: the process ends with -3 and the text
// as the last line of the log, and nothing after that file is written.
TEST(TecplotChannel, FileThatCannotBeOpened) {
  struct Case {
    const char* folder;
    const char* f48;
  };
  for (const Case& c : {Case{"tecplot2.dat", "F 48 8\n"}, Case{"tecplfe.dat", "F 48 9\n"}}) {
    SCOPED_TRACE(c.folder);
    TempDir d;
    ASSERT_EQ(mkdir(d.file(c.folder).c_str(), 0755), 0);
    const EngineRun run = RunTecplotOnChannelFlow(d, c.f48);
    EXPECT_EQ(run.status, 253) << run.out;
    const std::vector<std::string> log = Lines(ReadFile(d.file("boogie")));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), std::string("cannot open file '") + c.folder + "' (Is a directory)");
    struct stat st;
    EXPECT_FALSE(stat(d.file("tecplfe.dat").c_str(), &st) == 0 && S_ISREG(st.st_mode));
  }
}

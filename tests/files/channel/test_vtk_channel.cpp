// The VTK files of the computed channel: the result writer's 3-D and plan
// files after run letters U R M, and the 3-D export after U R, each opened
// with VTK's own legacy readers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "files/paraview_export.h"
#include "files/result_file.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"
#include "support/vtk_reader.h"

using namespace telvo;
using namespace telvo::test;

namespace {

bool VtkChannelResultThere() {
  if (FileExists(TELVO_CHANNEL_RESULT)) return true;
  ADD_FAILURE() << TELVO_CHANNEL_RESULT << " is missing: run these checks through ctest (ChannelResultFixture)";
  return false;
}

EngineRun RunVtkOnChannelFlow(const TempDir& d, const std::string& lines) {
  if (!VtkChannelResultThere()) return {};
  CopyChannel(d.path, "URM", lines);
  WriteFile(d.file("result"), ReadFile(TELVO_CHANNEL_RESULT));
  return RunEngine(d.path);
}

const VtkArray* PointArray(const VtkReport& r, const std::string& name) {
  const VtkArray* a = r.array(name);
  EXPECT_NE(a, nullptr) << name << "\n" << r.output;
  return a;
}

}  // namespace

// "F 48" 10: the whole cell list with the velocity, the column's cell count
// and the angle that letter B draws (the secondary current angle), whose
// blanks the file writes as %20.
TEST(VtkChannel, UnstructuredResultFile) {
  TempDir d;
  const EngineRun run = RunVtkOnChannelFlow(d, "F 48 10\nG 24 2 i 0 0 B 0 0\n");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string text = ReadFile(d.file("ParaViewU3.vtk"));
  for (const char* line : {"\nPOINTS 3366 float\n", "\nCELLS 2500 22500\n", "\nCELL_TYPES 2500\n",
                           "\nPOINT_DATA 3366\nVECTORS Velocity float\n",
                           "\n\nSCALARS No_cells_vertical_direction float\nLOOKUP_TABLE default\n",
                           "\n\nSCALARS Secondary%20current%20angle float\nLOOKUP_TABLE default\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_LT(text.find("No_cells_vertical"), text.find("Secondary%20current%20angle"));

  const VtkReport r = ReadWithVtk("vtkUnstructuredGridReader", d.file("ParaViewU3.vtk"));
  ASSERT_TRUE(r.ok) << r.output;
  ASSERT_EQ(r.datasets.size(), 1u) << r.output;
  EXPECT_EQ(r.datasets[0].points, 3366);
  EXPECT_EQ(r.datasets[0].cells, 2500);
  EXPECT_EQ(r.datasets[0].cellTypes, (std::map<int, long>{{12, 2500}}));
  if (const VtkArray* u = PointArray(r, "Velocity")) {
    EXPECT_EQ(u->components, 3);
    EXPECT_TRUE(u->max > 0 && u->max < 1) << u->max;
  }
  if (const VtkArray* n = PointArray(r, "No_cells_vertical_direction")) {
    EXPECT_EQ(n->min, 1);
    EXPECT_EQ(n->max, 10);
  }
  EXPECT_NE(PointArray(r, "Secondary current angle"), nullptr);
  // The first velocity component lies in [0, 1) at every point.
  const std::vector<std::string> lines = Lines(text);
  size_t v = 0;
  while (v < lines.size() && lines[v] != "VECTORS Velocity float") ++v;
  ASSERT_LT(v + 3366, lines.size());
  for (size_t k = v + 1; k <= v + 3366; ++k) {
    const double u = std::strtod(lines[k].c_str(), nullptr);
    EXPECT_TRUE(u >= 0 && u < 1) << lines[k];
  }
}

// "F 48" 11: the plan of block 1; the outer ring's columns lie outside the
// block and show no velocity.
TEST(VtkChannel, PlanResultFile) {
  TempDir d;
  const EngineRun run = RunVtkOnChannelFlow(d, "F 48 11\nG 24 1 i 0 0\n");
  ASSERT_EQ(run.status, 0) << run.out;
  const VtkReport r = ReadWithVtk("vtkStructuredGridReader", d.file("ParaView2.vtk"));
  ASSERT_TRUE(r.ok) << r.output;
  ASSERT_EQ(r.datasets.size(), 1u) << r.output;
  EXPECT_EQ(r.datasets[0].points, 364);
  EXPECT_EQ(r.datasets[0].cells, 306);
  const double bounds[6] = {0, 100, 0, 10, 0, 0};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(r.datasets[0].bounds[k], bounds[k], 1e-6) << k;
  if (const VtkArray* n = PointArray(r, "No_cells_vertical_direction")) {
    EXPECT_EQ(n->min, 10);
    EXPECT_EQ(n->max, 10);
  }
  if (const VtkArray* u = PointArray(r, "Velocities")) {
    EXPECT_EQ(u->components, 3);
  }
  const std::vector<std::string> lines = Lines(ReadFile(d.file("ParaView2.vtk")));
  size_t v = 0;
  while (v < lines.size() && lines[v] != "VECTORS Velocities float") ++v;
  ASSERT_EQ(v + 1 + 364, lines.size());
  EXPECT_EQ(lines[v - 1], "");
  for (int j = 0; j < 7; ++j)
    for (int i = 0; i < 52; ++i) {
      const std::string& line = lines[v + 1 + j * 52 + i];
      const bool ring = i == 0 || i == 51 || j == 0 || j == 6;
      if (ring) {
        EXPECT_EQ(line, "0.000000 0.000000 0.000000") << i << " " << j;
      } else {
        const double u = std::strtod(line.c_str(), nullptr);
        EXPECT_TRUE(u > 0 && u < 1) << line;
      }
    }
}

// The 3-D export after U R, in a child: five arrays, k above 0 everywhere,
// the same bytes from a second call.
TEST(VtkChannel, ExportParaView3D) {
  if (!VtkChannelResultThere()) return;
  TempDir d;
  ExpectCleanChild(d.path, [] {
    CHILD_EXPECT(LoadChannel());
    WriteFile("result", ReadFile(TELVO_CHANNEL_RESULT));
    CHILD_EXPECT(readres() == 0);
    CHILD_EXPECT(ExportParaView3D());
    const std::string once = ReadFile("ParaView.vtk");
    CHILD_EXPECT(ExportParaView3D());
    CHILD_EXPECT(ReadFile("ParaView.vtk") == once);
  });
  const VtkReport r = ReadWithVtk("vtkUnstructuredGridReader", d.file("ParaView.vtk"));
  ASSERT_TRUE(r.ok) << r.output;
  ASSERT_EQ(r.datasets.size(), 1u) << r.output;
  EXPECT_EQ(r.datasets[0].points, 3366);
  EXPECT_EQ(r.datasets[0].cellTypes, (std::map<int, long>{{12, 2500}}));
  for (const char* name : {"Pressure", "turb_viscosity", "epsilon"}) EXPECT_NE(PointArray(r, name), nullptr);
  if (const VtkArray* k = PointArray(r, "kinetic_energy")) {
    EXPECT_GT(k->min, 0);
  }
  if (const VtkArray* u = PointArray(r, "Velocity")) {
    EXPECT_EQ(u->components, 3);
  }
}

// A folder in place of either result-writer file, with letter M: the
// process ends with -3 and the text as the last line of the log.
TEST(VtkChannel, FileThatCannotBeOpened) {
  struct Case {
    const char* folder;
    const char* f48;
  };
  for (const Case& c : {Case{"ParaViewU3.vtk", "F 48 10\n"}, Case{"ParaView2.vtk", "F 48 11\n"}}) {
    SCOPED_TRACE(c.folder);
    TempDir d;
    ASSERT_EQ(mkdir(d.file(c.folder).c_str(), 0755), 0);
    const EngineRun run = RunVtkOnChannelFlow(d, c.f48);
    EXPECT_EQ(run.status, 253) << run.out;
    const std::vector<std::string> log = Lines(ReadFile(d.file("boogie")));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), std::string("cannot open file '") + c.folder + "' (Is a directory)");
  }
}

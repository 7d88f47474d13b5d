// The desktop's Tecplot and STL exports of the computed channel: each check
// loads the case and the flow that the ChannelResult fixture computed in a
// child (as letters U R do), calls the export there, and opens what it wrote
// with VTK's own readers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "files/cell_tables.h"
#include "files/result_file.h"
#include "files/stl_export.h"
#include "files/tecplot_export.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"
#include "support/vtk_reader.h"

using namespace telvo;
using namespace telvo::test;

namespace {

bool ChannelResultThere() {
  if (FileExists(TELVO_CHANNEL_RESULT)) return true;
  ADD_FAILURE() << TELVO_CHANNEL_RESULT << " is missing: run these checks through ctest (ChannelResultFixture)";
  return false;
}

// In the child: the channel with the computed flow read back.
bool LoadChannelFlow(const std::string& extra) {
  if (!LoadChannel(extra)) return false;
  WriteFile("result", ReadFile(TELVO_CHANNEL_RESULT));
  return readres() == 0;
}

void ExpectConstant(const VtkReport& r, const std::string& name, double value, double tol) {
  const VtkArray* a = r.array(name);
  ASSERT_NE(a, nullptr) << name << "\n" << r.output;
  EXPECT_NEAR(a->min, value, tol) << name;
  EXPECT_NEAR(a->max, value, tol) << name;
}

}  // namespace

// "P 4 p": ten numbers per node, the view's column repeating P; the cells
// are the grid file's corners; VTK reads 2500 bricks.
TEST(ExportsChannel, Tecplot3D) {
  if (!ChannelResultThere()) return;
  TempDir d;
  ExpectCleanChild(d.path, [] {
    CHILD_EXPECT(LoadChannelFlow("P 4 p\n"));
    CHILD_EXPECT(ExportTecplot3D());
    const std::vector<std::string> l = Lines(ReadFile("tecplofe.dat"));
    CHILD_EXPECT(l.size() == 3 + 3366 + 1 + 2500);
    if (l.size() != 3 + 3366 + 1 + 2500) return;
    CHILD_EXPECT(l[0].rfind("TITLE = \"FE_", 0) == 0);
    const std::string tail = "\"epsilon\",\"p\"";
    CHILD_EXPECT(l[1].size() > tail.size() && l[1].compare(l[1].size() - tail.size(), tail.size(), tail) == 0);
    CHILD_EXPECT(l[2] == "ZONE N=3366,E=2500,F=FEPOINT, ET=BRICK");
    for (int p = 1; p <= 3366; ++p) {
      const std::vector<double> v = NumbersIn(l[2 + p]);
      CHILD_EXPECT(v.size() == 10 && v[9] == v[6] && v[7] > 0);
    }
    CHILD_EXPECT(l[3 + 3366].empty());
    for (int c = 1; c <= 2500; ++c) {
      char want[160];
      std::snprintf(want, sizeof want, "%d %d %d %d %d %d %d %d", Cpoint1[c], Cpoint2[c], Cpoint3[c], Cpoint4[c],
                    Cpoint5[c], Cpoint6[c], Cpoint7[c], Cpoint8[c]);
      CHILD_EXPECT(l[3 + 3366 + c] == want);
    }
  });
  const VtkReport r = ReadWithVtk("vtkTecplotReader", d.file("tecplofe.dat"));
  ASSERT_TRUE(r.ok) << r.output;
  ASSERT_EQ(r.datasets.size(), 1u) << r.output;
  EXPECT_EQ(r.datasets[0].type, "vtkUnstructuredGrid");
  EXPECT_EQ(r.datasets[0].points, 3366);
  EXPECT_EQ(r.datasets[0].cellTypes, (std::map<int, long>{{12, 2500}}));
  const VtkArray* k = r.array("turb.kin.energy");
  ASSERT_NE(k, nullptr) << r.output;
  EXPECT_GT(k->min, 0);
}

// "P 4 i" at the default level 2: twelve numbers per plan point, the cells counted from
// the second one up; the VTK plan shows the same count and no velocity on
// its outer ring.
TEST(ExportsChannel, TecplotParaView2D) {
  if (!ChannelResultThere()) return;
  TempDir d;
  ExpectCleanChild(d.path, [] {
    CHILD_EXPECT(LoadChannelFlow("P 4 i\n"));
    CHILD_EXPECT(ExportTecplotParaView2D());
    CHILD_EXPECT(ViewSieveFraction == SieveFraction && SieveFraction == 0.5);
  });
  const std::vector<std::string> l = Lines(ReadFile(d.file("tecplot2.dat")));
  ASSERT_EQ(l.size(), 3u + 364u);
  EXPECT_EQ(l[2], "ZONE I=52,J=7,F=POINT");
  EXPECT_EQ(l[1].find("SOLUTIONTIME"), std::string::npos);
  for (size_t n = 3; n < l.size(); ++n) EXPECT_EQ(NumbersIn(l[n]).size(), 12u) << l[n];

  const VtkReport t = ReadWithVtk("vtkTecplotReader", d.file("tecplot2.dat"));
  ASSERT_TRUE(t.ok) << t.output;
  ASSERT_EQ(t.datasets.size(), 1u) << t.output;
  EXPECT_EQ(t.datasets[0].points, 364);
  EXPECT_EQ(t.datasets[0].cells, 306);
  ExpectConstant(t, "X3", 0.15, 1e-6);
  ExpectConstant(t, "Depth", 1.0, 1e-6);
  ExpectConstant(t, "i", 9, 0);

  const VtkReport v = ReadWithVtk("vtkStructuredGridReader", d.file("ParaView2D.vtk"));
  ASSERT_TRUE(v.ok) << v.output;
  ASSERT_EQ(v.datasets.size(), 1u) << v.output;
  EXPECT_EQ(v.datasets[0].points, 364);
  EXPECT_EQ(v.datasets[0].cells, 306);
  ExpectConstant(v, "No_cells_vertical_direction", 9, 0);
  const std::vector<std::string> p = Lines(ReadFile(d.file("ParaView2D.vtk")));
  size_t at = 0;
  while (at < p.size() && p[at] != "VECTORS Velocities float") ++at;
  ASSERT_EQ(at + 1 + 364, p.size());
  for (int j = 0; j < 7; ++j)
    for (int i = 0; i < 52; ++i) {
      const std::string& line = p[at + 1 + j * 52 + i];
      if (i == 0 || i == 51 || j == 0 || j == 6)
        EXPECT_EQ(line, "0.000000 0.000000 0.000000") << i << " " << j;
      else
        EXPECT_GT(NumbersIn(line)[0], 0) << line;
    }
}

// The four STL files of the channel: triangles and bounds as VTK reads them,
// each file's first and last text.
TEST(ExportsChannel, GeometryStl) {
  if (!ChannelResultThere()) return;
  TempDir d;
  ExpectCleanChild(d.path, [] {
    CHILD_EXPECT(LoadChannelFlow(""));
    CHILD_EXPECT(ExportGeometryStl());
  });
  struct Case {
    const char* file;
    const char* solid;
    long triangles;
    double zMin, zMax;
  };
  for (const Case& c : {Case{"telvobed.stl", "telvobed", 1220, -1, 0}, Case{"telvosrf.stl", "telvosurf", 500, 1, 1},
                        Case{"telvowal.stl", "telvowall", 2200, 0, 1}, Case{"telvovol.stl", "telvovol", 3200, 0, 1}}) {
    SCOPED_TRACE(c.file);
    const std::string text = ReadFile(d.file(c.file));
    EXPECT_EQ(text.rfind(std::string("solid ") + c.solid + "\n", 0), 0u);
    const std::string end = std::string("\nendsolid ") + c.solid;
    EXPECT_TRUE(text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0);
    const VtkReport r = ReadWithVtk("vtkSTLReader", d.file(c.file));
    ASSERT_TRUE(r.ok) << r.output;
    ASSERT_EQ(r.datasets.size(), 1u) << r.output;
    EXPECT_EQ(r.datasets[0].cells, c.triangles);
    EXPECT_NEAR(r.datasets[0].bounds[4], c.zMin, 1e-6);
    EXPECT_NEAR(r.datasets[0].bounds[5], c.zMax, 1e-6);
    if (std::string(c.file) == "telvovol.stl") {
      const double want[6] = {0, 100, 0, 10, 0, 1};
      for (int k = 0; k < 6; ++k) EXPECT_NEAR(r.datasets[0].bounds[k], want[k], 1e-6) << k;
    }
  }
}

// "F 48" 13 with "P 10": the result writer's numbered cell table and the
// export's NagelPkt.dat hold the same 2500 lines.
TEST(ExportsChannel, NagelPkt) {
  if (!ChannelResultThere()) return;
  TempDir d;
  ExpectCleanChild(d.path, [] {
    CHILD_EXPECT(LoadChannelFlow("F 48 13\nP 10 10\n"));
    CHILD_EXPECT(WriteResultFile() == 0);
    CHILD_EXPECT(ExportNagelPkt());
    const std::string table = ReadFile("NagelPkt.dat");
    CHILD_EXPECT(Lines(table).size() == 2500);
    CHILD_EXPECT(ReadFile("nagel_00000.dat") == table);
  });
}

// A folder in the way of a file: false, the text in the status and as the
// last line of the log, the process goes on; what the export writes before
// or after that file is there.
TEST(ExportsChannel, FileInTheWay) {
  if (!ChannelResultThere()) return;
  struct Case {
    const char* folder;
    const char* text;
    bool (*run)();
    const char* written;  // a file the export still writes, or null
    const char* absent;   // a file it does not write, or null
  };
  for (const Case& c : {Case{"tecplofe.dat", "cannot open file 'tecplofe.dat'", ExportTecplot3D, nullptr, nullptr},
                        Case{"tecplot2.dat", "cannot open file 'tecplot2.dat'", ExportTecplotParaView2D, nullptr,
                             "ParaView2D.vtk"},
                        Case{"ParaView2D.vtk", "cannot open file 'ParaView2D.vtk'", ExportTecplotParaView2D,
                             "tecplot2.dat", nullptr},
                        Case{"NagelPkt.dat", "cannot open file 'NagelPkt.dat'", ExportNagelPkt, nullptr, nullptr},
                        Case{"telvowal.stl", "cannot open file 'telvowal.stl'", ExportGeometryStl, "telvovol.stl",
                             nullptr}}) {
    SCOPED_TRACE(c.folder);
    TempDir d;
    ExpectCleanChild(d.path, [&c] {
      CHILD_EXPECT(LoadChannelFlow(""));
      CHILD_EXPECT(mkdir(c.folder, 0755) == 0);
      CHILD_EXPECT(!c.run());
      // The writer's words and the system's reason.
      const std::string text = std::string(c.text) + " (Is a directory)";
      CHILD_EXPECT(GetMessageText() == text);
      const std::vector<std::string> log = Lines(ReadFile("boogie"));
      CHILD_EXPECT(!log.empty() && log.back() == text);
      if (c.written) CHILD_EXPECT(FileExists(c.written));
      if (c.absent) CHILD_EXPECT(!FileExists(c.absent));
      if (c.run == ExportGeometryStl)
        for (const char* f : {"telvobed.stl", "telvosrf.stl", "telvovol.stl"}) CHILD_EXPECT(FileExists(f));
    });
  }
}

// The two Tecplot files on small grids: the plan file's points and its
// entries' side effects, the nodes of the finite-element file (the four
// column searches, joined blocks, nested blocks), numbered names and files
// that cannot be opened.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <map>
#include <string>
#include <vector>

#include "files/extra_var_notes.h"
#include "files/paraview_plan.h"
#include "files/paraview_u3.h"
#include "files/point_map.h"
#include "files/result_file.h"
#include "files/tecplot_export.h"
#include "files/tecplot_fe.h"
#include "files/tecplot_plan.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "support/cell_box.h"
#include "support/child.h"
#include "support/flow_runs.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Block 1: columns 2..3 by 2..3 of three cells, grid point (i, j) at x = 10 i,
// y = 5 j, cells 0.5 m high from the bed at 0; each column its own bed column.
// Cell values tell their column (ic, jc) and level k apart.
void SmallBlock() {
  StartCellTest([] {
    NoBedLayers = 3;
    NoSizes = 2;
    StressFlag = 1;  // makes the bed columns, CStress and Cdebug
  });
  // The solid fractions come with the multi-layer bed, made here by hand.
  BSolidFraction.allocate(NoBedLayers + 1, BSedDistrib.dim(2));
  SetBlock(1, 2, 3, 2, 3);
  BuildCellBox(1, 3, [](int i, int j, int k) { return Corner3{10.0 * i, 5.0 * j, 0.5 * (k - 1)}; });
  const int nk = NoGridLinesK;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      GridX[i][j] = 10.0 * i, GridY[i][j] = 5.0 * j;
      GridZ[i][j][1] = 0.0, GridZ[i][j][nk] = 1.5;
    }
  for (int i = 2; i <= 3; ++i)
    for (int j = 2; j <= 3; ++j) {
      const int col = (i - 2) * 2 + (j - 1);
      for (int k = 1, c = (int)GridZ[i][j][0]; k <= 3; ++k, ++c) {
        Ccolumn[c] = col;
        Cvelx[c] = 100 * i + 10 * j + k;
        Cvely[c] = -k;
        Czcenter[c] = 0.5 * k - 0.25;
        Ckinen[c] = 0.01 * (4 - k) * col;
        Cdebug[c] = 1000 + c;
        CStress[0][c] = 0.5 * c;
      }
      for (int layer = 0; layer < 3; ++layer) {
        BSedDistrib[layer][0][col] = 0.1 * layer + 0.01 * col;
        BSolidFraction[layer][col] = 0.6 + 0.1 * layer + 0.001 * col;
      }
    }
  Cconc.allocate(3, MaxCeller + 1);
  for (int c = 1; c <= NoCells; ++c) Cconc[1][c] = c, Cconc[2][c] = 2 * c;
}

int Column(int i, int j) { return (i - 2) * 2 + (j - 1); }

void SetEntries(const std::vector<ExtraVar>& entries) {
  NoExtraVars = (int)entries.size();
  for (size_t e = 0; e < entries.size(); ++e) ExtraVars[e] = entries[e];
}

}  // namespace

// Points on the outer grid lines and at the column centres; N (level 1)
// selects the layer that L then reads, while L's name shows the layer before
// the write; G, J and T carry their values under their names.
TEST(TecplotPlan, PointsEntriesAndSideEffects) {
  ExpectCleanChild([] {
    SmallBlock();
    ViewLevel = 2;
    ViewBedLayer = 0;
    std::snprintf(ResultTitle, sizeof ResultTitle, "label");
    SetEntries({{1, 0, 'N'}, {0, 0, 'L'}, {0, 0, 'G'}, {0, 0, 'J'}, {0, 1, 'T'}, {0, 0, 'z'}});
    CHILD_EXPECT(WriteTecplotPlan() == 0);
    CHILD_EXPECT(ViewBedLayer == 1 && ViewSedimentSize == 1);
    const std::vector<std::string> lines = Lines(ReadFile("tecplot2.dat"));
    CHILD_EXPECT(lines.size() == 4 + 16);
    if (lines.size() != 20) return;
    CHILD_EXPECT(EndsWith(lines[0], " label\""));
    CHILD_EXPECT(lines[1] ==
                 "VARIABLES=\"X1\",\"X2\",\"X3\",\"Ux\",\"Uy\",\"Bed solid fraction layer 1 \","
                 "\"Sediment layer 1 thickness\",\"Debug information 0 \",\"Max kinetic energy\","
                 "\"Stress Sxx 0 \",\"Bed level\"");
    CHILD_EXPECT(lines[2] == "ZONE I=4,J=4,F=POINT");
    const double x[] = {10, 15, 25, 30}, y[] = {5, 7.5, 12.5, 15};
    const int col[] = {2, 2, 3, 3};
    for (int j = 1; j <= 4; ++j)
      for (int i = 1; i <= 4; ++i) {
        const std::vector<double> v = NumbersIn(lines[3 + (j - 1) * 4 + i]);
        CHILD_EXPECT(v.size() == 11);
        if (v.size() != 11) continue;
        const int ic = col[i - 1], jc = col[j - 1], bottom = (int)GridZ[ic][jc][0];
        const double want[] = {x[i - 1], y[j - 1], 0.75, 100.0 * ic + 10 * jc + 2, -2,
                               BSolidFraction[1][Column(ic, jc)], BSedDistrib[1][0][Column(ic, jc)],
                               Cdebug[bottom], Ckinen[bottom], CStress[0][bottom], 0.0};
        for (int k = 0; k < 11; ++k) CHILD_EXPECT_NEAR(v[k], want[k], 5e-7);
      }
    // A level above the bed's layers selects the top layer; level 1 and
    // nk + 1 give the bed and the water level as X3.
    SetEntries({{9, 0, 'N'}});
    for (int level : {1, 13}) {
      ViewLevel = level;
      CHILD_EXPECT(WriteTecplotPlan() == 0);
      CHILD_EXPECT(ViewBedLayer == 2);
      const std::vector<double> v = NumbersIn(Lines(ReadFile("tecplot2.dat"))[4]);
      CHILD_EXPECT(v.size() == 6 && v[2] == (level == 1 ? 0.0 : 1.5));
    }
  });
}

namespace {

// The column of a written file named `prefix`...: its name and its values.
struct NamedColumn {
  std::string name;
  std::vector<double> values;
};

// A Tecplot file: the quoted names of its VARIABLES line, and the rows that
// hold one number per name (the point rows; the bricks of the
// finite-element file hold eight).
NamedColumn TecplotColumn(const std::string& file, const std::string& prefix) {
  NamedColumn out;
  const std::vector<std::string> lines = Lines(ReadFile(file));
  if (lines.size() < 2) return out;
  std::vector<std::string> names;
  for (size_t at = lines[1].find('"'); at != std::string::npos; at = lines[1].find('"', at)) {
    const size_t end = lines[1].find('"', at + 1);
    if (end == std::string::npos) break;
    names.push_back(lines[1].substr(at + 1, end - at - 1));
    at = end + 1;
  }
  size_t k = 0;
  while (k < names.size() && names[k].rfind(prefix, 0) != 0) ++k;
  if (k == names.size()) return out;
  out.name = names[k];
  for (size_t l = 2; l < lines.size(); ++l)
    if (const std::vector<double> v = NumbersIn(lines[l]); v.size() == names.size()) out.values.push_back(v[k]);
  return out;
}

// A VTK file: the data block whose SCALARS name starts with `prefix`.
NamedColumn VtkColumn(const std::string& file, const std::string& prefix) {
  NamedColumn out;
  const std::vector<std::string> lines = Lines(ReadFile(file));
  size_t l = 0;
  while (l < lines.size() && lines[l].rfind("SCALARS " + prefix, 0) != 0) ++l;
  if (l == lines.size()) return out;
  out.name = lines[l].substr(8, lines[l].rfind(" float") - 8);
  // One value a line (the 3-D file) or a row of points a line (the plan
  // file), up to the next block's header.
  for (l += 2; l < lines.size() && !lines[l].empty() && !std::isalpha((unsigned char)lines[l][0]); ++l)
    for (double v : NumbersIn(lines[l])) out.values.push_back(v);
  return out;
}

}  // namespace

// An N entry writes one bed layer in every file that writes entries and
// names that layer: the layer its level gives, the last of the bed's three
// for a level at or above the count, and a warning says so.  Before, the
// plan Tecplot file wrote the last layer under the entry's number, the plan
// VTK file the entry's layer (the unused fourth row, then 0), and the
// finite-element Tecplot and 3-D VTK files the view's layer.  The desktop's
// 2-D export of the view's letter N writes and names the view's layer (it
// named the view's level).  Layer L of column col holds 0.6 + 0.1 L +
// 0.001 col: a value, or a mean over the columns round a point, tells its
// layer.
TEST(EntryN, EveryFileWritesAndNamesOneLayer) {
  ExpectCleanChild([] {
    SmallBlock();
    struct Writer {
      const char* file;
      std::function<bool()> write;
      bool vtk;
    };
    const Writer writers[] = {
        {"tecplot2.dat", [] { return WriteTecplotPlan() == 0; }, false},
        {"tecplfe.dat", [] { return WriteTecplotFe() == 0; }, false},
        {"ParaViewU3.vtk", [] { return WriteParaViewU3() == 0; }, true},
        {"ParaView2.vtk", [] { return WriteParaView2() == 0; }, true},
    };
    std::string wrong;
    const auto check = [&wrong](const std::string& what, const NamedColumn& column, const std::string& name,
                                int layer) {
      if (column.name != name) wrong += "\n  " + what + " named \"" + column.name + "\", expected \"" + name + "\"";
      if (column.values.empty()) wrong += "\n  " + what + ": no values";
      for (double v : column.values)
        if (!(std::fabs(v - (0.6 + 0.1 * layer + 0.0025)) <= 0.002)) {
          wrong += "\n  " + what + ": " + std::to_string(v) + " is no value of layer " + std::to_string(layer);
          break;
        }
    };
    for (int level : {0, 1, 2, 3, 5}) {
      const int layer = std::min(level, 2);
      SetEntries({{level, 0, 'N'}});
      for (const Writer& w : writers) {
        const std::string what = std::string(w.file) + " of 'N " + std::to_string(level) + " 0'";
        // The view's layer and level are neither the entry's nor its layer.
        ViewBedLayer = level == 1 ? 0 : 1;
        ViewLevel = 2;
        if (!w.write()) wrong += "\n  " + what + " not written";
        const std::string number = std::to_string(layer);
        if (w.vtk)
          check(what, VtkColumn(w.file, "Bed_solid"), "Bed_solid_fraction_layer_" + number, layer);
        else
          check(what, TecplotColumn(w.file, "Bed solid"), "Bed solid fraction layer " + number + " ", layer);
      }
      std::string notes;
      for (const std::string& n : ExtraVarNotes(10, 7)) notes += n;
      const std::string warned = "Warning: G 24 on line 7: entry 1 'N " + std::to_string(level) +
                                 " 0' asks for bed layer " + std::to_string(level) +
                                 ", but the bed has 3 layers (0 to 2, F 134): the files write layer 2 and name it so";
      if (notes != (level >= 3 ? warned : "")) wrong += "\n  notes of 'N " + std::to_string(level) + " 0': " + notes;
    }
    // The desktop's export of the view's letter.
    ViewVariable = 'N';
    ViewBedLayer = 1;
    ViewLevel = 2;
    CHILD_EXPECT(ExportTecplotParaView2D());
    check("the 2-D export's ParaView2D.vtk", VtkColumn("ParaView2D.vtk", "Bed_solid"), "Bed_solid_fraction_layer_1", 1);
    check("the 2-D export's tecplot2.dat", TecplotColumn("tecplot2.dat", "N"), "N", 1);
    CHILD_EXPECT(ExportTecplot3D());
    check("the 3-D export's tecplofe.dat", TecplotColumn("tecplofe.dat", "N"), "N", 1);
    if (!wrong.empty()) ChildFail(__FILE__, __LINE__, wrong);
  });
}

// Every counting cell stores its entry's size in the view's selection.
TEST(TecplotFe, LeavesTheLastSize) {
  ExpectCleanChild([] {
    SmallBlock();
    ViewSedimentSize = 0;
    SetEntries({{0, 2, 'c'}, {0, 1, 'c'}, {2, 0, 'N'}, {0, 0, 'G'}});
    ViewBedLayer = 2;
    CHILD_EXPECT(WriteTecplotFe() == 0);
    CHILD_EXPECT(ViewSedimentSize == 0 && ViewBedLayer == 2);
    const std::vector<std::string> lines = Lines(ReadFile("tecplfe.dat"));
    CHILD_EXPECT(lines.size() == 3 + (size_t)NoPoints + (size_t)NoCells);
    CHILD_EXPECT(lines[1] == "VARIABLES=\"X1\",\"X2\",\"X3\",\"Ux\",\"Uy\",\"No\",\"Sediment conc. lev 0 size 2\","
                             "\"Sediment conc. lev 0 size 1\",\"Bed solid fraction layer 2 \",\"Debug information 0 \"");
    // The bed node at grid point (1, 1) touches the bottom cell of column
    // (2, 2) alone.
    const int c = (int)GridZ[2][2][0];
    const std::vector<double> v = NumbersIn(lines[3 + Cpoint1[c] - 1]);
    const double want[] = {10, 5, 0, Cvelx[c], Cvely[c], 0, 2.0 * c, 1.0 * c, BSolidFraction[2][1], Cdebug[c]};
    CHILD_EXPECT(v.size() == 10);
    for (size_t k = 0; k < v.size() && k < 10; ++k) CHILD_EXPECT_NEAR(v[k], want[k], 5e-7);
    SetEntries({{0, 2, 'c'}, {0, 1, 'c'}});
    CHILD_EXPECT(WriteTecplotFe() == 0);
    CHILD_EXPECT(ViewSedimentSize == 1);
  });
}

// Two blocks joined along a grid line: every node shows the mean over the
// cells that have its mapped point as a corner (8 for an inner node of a
// column stack, 4 for a bed node, those of the columns that exist at the east
// edge), and a redirected node its partner's values.
TEST(TecplotFe, NodesOfJoinedBlocks) {
  ExpectCleanChild([] {
    StartGridCase();
    FillJoinedB10();
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoBlocks == 2 && NoConnSurfaces > 0);
    for (int c = 1; c <= NoCells; ++c) Cvelx[c] = c, Cvely[c] = std::sqrt((double)c);
    NoExtraVars = 0;
    CHILD_EXPECT(WriteTecplotFe() == 0);
    const std::vector<std::string> lines = Lines(ReadFile("tecplfe.dat"));
    CHILD_EXPECT(lines.size() == 3 + (size_t)NoPoints + (size_t)NoCells);
    if (lines.size() != 3 + (size_t)NoPoints + (size_t)NoCells) return;
    // The cells around every point, by brute force.
    std::map<int, std::vector<int>> around;
    for (int c = 1; c <= NoCells; ++c)
      for (const Array1<int>* corner : {&Cpoint1, &Cpoint2, &Cpoint3, &Cpoint4, &Cpoint5, &Cpoint6, &Cpoint7, &Cpoint8})
        around[(*corner)[c]].push_back(c);
    std::map<size_t, int> counts;
    int redirected = 0;
    for (int p = 1; p <= NoPoints; ++p) {
      const int m = PointMap[p];
      if (m != p) ++redirected;
      double u = 0, v = 0;
      for (int c : around[m]) u += Cvelx[c], v += Cvely[c];
      const size_t n = around[m].size();
      ++counts[n];
      const std::vector<double> got = NumbersIn(lines[2 + p]);
      CHILD_EXPECT(got.size() == 6);
      if (got.size() != 6) continue;
      CHILD_EXPECT(got[0] == Pointx[p] && got[1] == Pointy[p]);
      CHILD_EXPECT_NEAR(got[3], u / n, 5e-7);
      CHILD_EXPECT_NEAR(got[4], v / n, 5e-7);
      CHILD_EXPECT(got[5] == 0);
      if (m != p) CHILD_EXPECT(NumbersIn(lines[2 + m])[3] == got[3]);
    }
    CHILD_EXPECT(redirected > 0);
    CHILD_EXPECT(counts[8] > 0 && counts[4] > 0 && counts[2] > 0 && counts[1] > 0);
    // A node of the east edge, halfway up: two columns, two levels.
    const int c = (int)GridZ[11][5][0] + 2;
    CHILD_EXPECT(around[PointMap[Cpoint7[c]]].size() == 4);
  });
}

// "F 268": 1 the unnested blocks, 2 the nested ones renumbered from 1, any
// other value the whole list; the nodes of nested blocks are flagged.
TEST(TecplotFe, NestedBlockRanges) {
  ExpectCleanChild([] {
    StartCellTest();
    SetBlock(1, 2, 4, 2, 4);
    BuildCellBox(1, 2, [](int i, int j, int k) { return Corner3{i - 1.0, j - 1.0, 0.5 * (k - 1)}; });
    SetBlock(2, 8, 9, 8, 9, 1);
    BuildCellBox(2, 1, [](int i, int j, int k) { return Corner3{1 + 0.5 * (i - 7), 1 + 0.5 * (j - 7), 0.5 * (k - 1)}; });
    NoExtraVars = 0;
    const BlockRecord &b1 = Blocks[1], &b2 = Blocks[2];
    struct Case {
      int view, firstNode, lastNode, firstCell, lastCell;
    };
    for (const Case& k : {Case{0, 1, NoPoints, 1, NoCells}, Case{1, 1, b1.LastPoint, 1, b1.LastCell},
                          Case{2, b2.FirstPoint, b2.LastPoint, b2.FirstCell, b2.LastCell},
                          Case{5, 1, NoPoints, 1, NoCells}}) {
      NestedBlockView = k.view;
      CHILD_EXPECT(WriteTecplotFe() == 0);
      const std::vector<std::string> lines = Lines(ReadFile("tecplfe.dat"));
      const int n = k.lastNode - k.firstNode + 1, e = k.lastCell - k.firstCell + 1;
      char zone[80];
      std::snprintf(zone, sizeof zone, "ZONE N=%d,E=%d,F=FEPOINT, ET=BRICK", n, e);
      CHILD_EXPECT(lines.size() == 3u + n + e && lines[2] == zone);
      if (lines.size() != 3u + n + e) continue;
      for (int p = k.firstNode; p <= k.lastNode; ++p)
        CHILD_EXPECT(NumbersIn(lines[3 + p - k.firstNode])[5] == (p > b1.LastPoint ? 1 : 0));
      const int offset = k.view == 2 ? b2.FirstPoint - 1 : 0;
      for (int c = k.firstCell; c <= k.lastCell; ++c) {
        const std::vector<double> v = NumbersIn(lines[3 + n + c - k.firstCell]);
        CHILD_EXPECT(v.size() == 8 && v[0] == Cpoint1[c] - offset && v[7] == Cpoint8[c] - offset);
      }
      if (k.view == 2) CHILD_EXPECT(NumbersIn(lines[3 + n])[0] == 1);
    }
  });
}

// The writer's series with "P 10", and a folder in place of the file: -3,
// the text in the status and as the log's last line, nothing written after.
TEST(TecplotFiles, NamesAndFailures) {
  ExpectCleanChild([] {
    SmallBlock();
    NoExtraVars = 0;
    ResultFormat = 8;
    NumberedResults = 1;
    for (int n = 0; n < 2; ++n) CHILD_EXPECT(WriteResultFile() == 0);
    for (const char* f : {"result.000", "result.001", "tec2_00000.dat", "tec2_00001.dat", "tec3_00000.dat",
                          "tec3_00001.dat"})
      CHILD_EXPECT(FileExists(f));
    NumberedResults = 0;
    struct Case {
      const char* folder;
      int f48;
    };
    for (const Case& k : {Case{"tecplot2.dat", 8}, Case{"tecplfe.dat", 9}}) {
      CHILD_EXPECT(mkdir(k.folder, 0755) == 0);
      ResultFormat = k.f48;
      SetMessageText("before");
      CHILD_EXPECT(WriteResultFile() == -3);
      const std::string text = std::string("cannot open file '") + k.folder + "' (Is a directory)";
      CHILD_EXPECT(GetMessageText() == text);
      const std::vector<std::string> log = Lines(ReadFile("boogie"));
      CHILD_EXPECT(!log.empty() && log.back() == text);
      struct stat st;
      CHILD_EXPECT(!(stat("tecplfe.dat", &st) == 0 && S_ISREG(st.st_mode)));
      rmdir(k.folder);
    }
  });
}

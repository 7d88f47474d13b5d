// The desktop's Tecplot and STL exports on small grids: the facets of one
// cell and of no faces, the 3-D node means across joined blocks against a
// scan of all cells, and the block each plan file shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "files/stl_export.h"
#include "files/tecplot_export.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "support/cell_box.h"
#include "support/child.h"
#include "support/flow_runs.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

namespace {

int Facets(const std::string& file) {
  const std::string text = ReadFile(file);
  int n = 0;
  for (size_t at = text.find("endfacet"); at != std::string::npos; at = text.find("endfacet", at + 1)) ++n;
  return n;
}

}  // namespace

// One column of one cell: 12, 2, 8 and 12 facets; the base plane 1 m below
// the lowest point.  Without faces: the first line and the last text only.
TEST(GeometryStl, OneCellAndNoFaces) {
  ExpectCleanChild([] {
    StartGridCase();
    FillFixtureBlock({1, 2, 2, 2, 2}, [](int i, int j) { return FixturePoint{(double)i, (double)j, 9.0, 10.0}; });
    MakeBoxBlock(1, 10.0, 1.0);
    CHILD_EXPECT(Unstructure() == 1);
    metric();
    CHILD_EXPECT(NoCells == 1);
    CHILD_EXPECT(ExportGeometryStl());
    CHILD_EXPECT(Facets("telvobed.stl") == 12 && Facets("telvosrf.stl") == 2);
    CHILD_EXPECT(Facets("telvowal.stl") == 8 && Facets("telvovol.stl") == 12);
    const std::string bed = ReadFile("telvobed.stl");
    CHILD_EXPECT(bed.find("   vertex 1.000000 1.000000 8.000000\n") != std::string::npos);
    CHILD_EXPECT(bed.find(" facet normal 0.0 0.0 -1.0\n") != std::string::npos);
    NoSurfaces = 0;
    CHILD_EXPECT(ExportGeometryStl());
    CHILD_EXPECT(ReadFile("telvobed.stl") == "solid telvobed\nendsolid telvobed");
    CHILD_EXPECT(ReadFile("telvosrf.stl") == "solid telvosurf\nendsolid telvosurf");
    CHILD_EXPECT(ReadFile("telvowal.stl") == "solid telvowall\nendsolid telvowall");
    CHILD_EXPECT(ReadFile("telvovol.stl") == "solid telvovol\nendsolid telvovol");
  });
}

// Two joined blocks: every node's seven means are those of all cells that
// have its mapped point as a corner, so a node on the joint shows the cells
// of the block across it, as its partner node does.
TEST(Tecplot3DExport, JoinedBlocksAgainstAScan) {
  ExpectCleanChild([] {
    StartGridCase("P 4 k\n");
    FillJoinedB10();
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoBlocks == 2 && NoConnSurfaces > 0);
    for (int c = 1; c <= NoCells; ++c)
      Cvelx[c] = c, Cvely[c] = -c, Cvelz[c] = 0.5, Pres[c] = 1000.0 / c, Ckinen[c] = 0.25 * c, Cepsilon[c] = 2.0;
    CHILD_EXPECT(ExportTecplot3D());
    const std::vector<std::string> l = Lines(ReadFile("tecplofe.dat"));
    CHILD_EXPECT(l.size() == (size_t)(3 + NoPoints + 1 + NoCells));
    if (l.size() != (size_t)(3 + NoPoints + 1 + NoCells)) return;
    std::map<int, std::vector<int>> around;
    for (int c = 1; c <= NoCells; ++c) {
      std::vector<int> corners;
      for (const Array1<int>* a : {&Cpoint1, &Cpoint2, &Cpoint3, &Cpoint4, &Cpoint5, &Cpoint6, &Cpoint7, &Cpoint8})
        if (std::find(corners.begin(), corners.end(), (*a)[c]) == corners.end()) corners.push_back((*a)[c]);
      for (int q : corners) around[q].push_back(c);
    }
    int joint = 0;
    for (int p = 1; p <= NoPoints; ++p) {
      const int m = PointMap[p];
      double sum[7] = {};
      for (int c : around[m]) {
        const double v[7] = {Cvelx[c], Cvely[c], Cvelz[c], Pres[c], Ckinen[c], Cepsilon[c], Ckinen[c]};
        for (int k = 0; k < 7; ++k) sum[k] += v[k];
      }
      if (m != p) {
        ++joint;
        const bool across = (p <= Blocks[1].LastPoint) != (around[m].front() <= Blocks[1].LastCell);
        const std::vector<double> mine = NumbersIn(l[2 + p]), partner = NumbersIn(l[2 + m]);
        CHILD_EXPECT(across && std::equal(mine.begin() + 3, mine.end(), partner.begin() + 3, partner.end()));
      }
      const std::vector<double> got = NumbersIn(l[2 + p]);
      CHILD_EXPECT(got.size() == 10);
      if (got.size() != 10) return;
      for (int k = 0; k < 7; ++k) {
        char want[32];
        std::snprintf(want, sizeof want, "%lf", sum[k] / around[m].size());
        CHILD_EXPECT_NEAR(got[3 + k], std::strtod(want, nullptr), 1e-9);
      }
    }
    CHILD_EXPECT(joint > 0);
  });
}

// The plan file shows the grid editor's block, the VTK file the last nested
// block when NestedBlockView is 1; block 0 means block 1 in both.
TEST(TecplotParaView2DExport, BlockChoice) {
  ExpectCleanChild([] {
    StartCellTest([] {
      NoGridLinesI = 12;
      NoGridLinesJ = 20;
    });
    SetBlock(1, 2, 5, 2, 4);
    BuildCellBox(1, 2, [](int i, int j, int k) { return Corner3{1.0 * i, 1.0 * j, 0.5 * k}; });
    SetBlock(2, 2, 7, 6, 9);
    BuildCellBox(2, 2, [](int i, int j, int k) { return Corner3{1.0 * i, 1.0 * j, 0.5 * k}; });
    SetBlock(3, 2, 10, 11, 12, 1);
    BuildCellBox(3, 2, [](int i, int j, int k) { return Corner3{1.0 * i, 1.0 * j, 0.5 * k}; });
    struct Case {
      int current, nestedView;
      const char* zone;
      const char* dimensions;
    };
    for (const Case& c : {Case{2, 1, "ZONE I=8,J=6,F=POINT", "DIMENSIONS 11 4 1"},
                          Case{2, 0, "ZONE I=8,J=6,F=POINT", "DIMENSIONS 8 6 1"},
                          Case{0, 0, "ZONE I=6,J=5,F=POINT", "DIMENSIONS 6 5 1"},
                          Case{7, 0, "ZONE I=6,J=5,F=POINT", "DIMENSIONS 6 5 1"}}) {
      CurrentBlock = c.current;
      NestedBlockView = c.nestedView;
      CHILD_EXPECT(ExportTecplotParaView2D());
      const std::vector<std::string> t = Lines(ReadFile("tecplot2.dat"));
      const std::vector<std::string> v = Lines(ReadFile("ParaView2D.vtk"));
      CHILD_EXPECT(t.size() > 2 && t[2] == c.zone);
      CHILD_EXPECT(v.size() > 4 && v[4] == c.dimensions);
    }
  });
}

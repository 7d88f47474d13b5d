// The depth-adaptive cell rule ("F 64" 8, 11, 13, 38, 100 and more): counts,
// columns and numbering on variant S of B10, its corner levels by mode, the
// links across dry faces, the far neighbours of "F 114" 20, and the engine
// building it through run letter Y.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "grid/cell_loop.h"
#include "grid/cell_rule_adaptive.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "support/b10_cases.h"
#include "support/child.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

namespace {

int Cells(int i, int j) { return ColNoCellsUsed[i][j]; }

// The cell list named by grid position (i, j, k) instead of cell number: per
// cell its neighbours' positions and its corner coordinates, in column order.
std::vector<double> PositionalCellList() {
  std::map<int, int> key;
  const int nk = NoGridLinesK;
  for (int i = 2; i <= 11; ++i)
    for (int j = 2; j <= 11; ++j)
      for (int k = 1; k <= nk; ++k)
        if (GridCell[i][j][k] > 0) key[GridCell[i][j][k]] = (i * 100 + j) * 100 + k;
  std::vector<double> v;
  for (const auto& [c, where] : key) {
    v.push_back(where);
    for (auto* a : {&Ccells, &Ccelle, &Ccelln, &Ccellw, &Ccellb, &Ccellt}) v.push_back((*a)[c] ? key[(*a)[c]] : 0);
    for (auto* a : {&Cpoint1, &Cpoint2, &Cpoint3, &Cpoint4, &Cpoint5, &Cpoint6, &Cpoint7, &Cpoint8})
      for (auto* x : {&Pointx, &Pointy, &Pointz}) v.push_back((*x)[(*a)[c]]);
  }
  std::sort(v.begin(), v.end());
  return v;
}

double WaterVolume() {
  metric();
  double volume = 0.0;
  for (int n = 1; n <= NoCells; ++n) volume += Volume[n];
  return volume;
}

}  // namespace

// Depths 10, 3 and 1 m: 10, 6 and 4 levels; the deepest points get nk - 1
// (the 1e-10 of the depth scale), "F 192" 1.5 lifts them to nk.
TEST(AdaptiveRule, CountsOnVariantS) {
  struct Case {
    std::string control;
    int deep, middle, shallow;  // levels on lines 1..8, 9, 10..11
    int cells;
  };
  const Case cases[] = {{"F 64 11\n", 10, 6, 4, 800}, {"F 64 11\nF 192 1.5\n", 11, 7, 4, 890}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    ExpectCleanChild([&c] {
      StartGridCase(c.control);
      FillS();
      CHILD_EXPECT(Unstructure() == 1);
      CHILD_EXPECT(NoCells == c.cells);
      for (int j = 1; j <= 11; ++j) {
        for (int i = 1; i <= 8; ++i) CHILD_EXPECT(ColNoCells[i][j] == c.deep);
        CHILD_EXPECT(ColNoCells[9][j] == c.middle);
        CHILD_EXPECT(ColNoCells[10][j] == c.shallow && ColNoCells[11][j] == c.shallow);
      }
      for (int j = 2; j <= 11; ++j) {
        for (int i = 2; i <= 9; ++i) CHILD_EXPECT(Cells(i, j) == c.deep - 1);
        CHILD_EXPECT(Cells(10, j) == c.middle - 1 && Cells(11, j) == c.shallow - 1);
        // Hung from the surface: the top cell always at nk.
        CHILD_EXPECT(GridCell[11][j][NoGridLinesK] > 0 && GridCell[11][j][NoGridLinesK - Cells(11, j)] == 0);
      }
      CHILD_EXPECT_NEAR(WaterVolume(), 795.0, 795.0 * 1e-9);
    });
  }
}

// 8, 38, 100 and 111 build the cells of 11 (S has no dry column); "F 165"
// numbers the same cells with j falling; every mode places S's levels as
// mode 0 (no bed is shallow, no column twisted), 7 as well.
TEST(AdaptiveRule, ValuesThatBuildTheSameCells) {
  ExpectCleanChild([] {
    StartGridCase("F 64 11\n");
    FillS();
    CHILD_EXPECT(Unstructure() == 1);
    const std::vector<double> base = CellListSnapshot();
    const std::vector<double> placed = PositionalCellList();
    for (int g : {8, 38, 100, 111}) {
      GridAlgorithm = g;
      FillS();
      CHILD_EXPECT(Unstructure() == 1);
      if (CellListSnapshot() != base) ChildFail(__FILE__, __LINE__, "F 64 " + std::to_string(g));
    }
    GridAlgorithm = 11;
    for (int mode : {1, 2, 3, 4, 5, 7}) {
      AdaptiveGridMode = mode;
      FillS();
      CHILD_EXPECT(Unstructure() == 1);
      if (CellListSnapshot() != base) ChildFail(__FILE__, __LINE__, "mode " + std::to_string(mode));
    }
    AdaptiveGridMode = 0;
    F165Flag = 1;
    FillS();
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoCells == 800 && PositionalCellList() == placed);
    // Column (2, 11) first, (11, 2) last.
    CHILD_EXPECT(GridZ[2][11][0] == 1.0 && GridCell[11][2][NoGridLinesK] == 800);
    CHILD_EXPECT(GridZ[2][10][0] == 1.0 + 8 * 9 + 5 + 3);
  });
}

// "F 64" 13 keeps a shallow column dry while it was dry before; "G 13"
// areas get no cells under every value.
TEST(AdaptiveRule, DryAndOutblockedColumns) {
  ExpectCleanChild([] {
    StartGridCase("F 64 13\nF 162 2.0\n");
    FillS();
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoCells == 770 && Cells(11, 5) == 0 && Cells(10, 5) == 5);
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoCells == 770);
    // A column that had cells is never dropped by the test.
    Rule13Value = 0.0;
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoCells == 800);
    Rule13Value = 2.0;
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoCells == 800);
  });
  ExpectCleanChild([] {
    StartGridCase("F 64 11\nG 13 1 2 3 2 11 2 11\n");
    FillS();
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoCells == 620 && Cells(3, 11) == 0 && Cells(4, 2) == 9 && GridZ[3][5][0] == 0.0);
  });
}

// "F 238" presets the surface (1) or bed (2) of a block of NestLevel 1 only;
// nk = 2 gives every wet column one cell.
TEST(AdaptiveRule, PresetLevelsAndTwoGridLines) {
  struct Case {
    int nestLevel, option;
    double surface, bed;
  };
  const Case cases[] = {{1, 1, 5.0, 3.5}, {2, 1, 10.0, 3.5}, {0, 1, 10.0, 3.5}, {1, 2, 10.0, 5.0}, {1, 3, 10.0, 3.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nestLevel * 10 + c.option);
    ExpectCleanChild([&c] {
      StartGridCase("F 64 11\nF 238 " + std::to_string(c.option) + " 5.0\n");
      FillB10(1, c.nestLevel);
      CHILD_EXPECT(Unstructure() == 1);
      bool all = true;
      for (int i = 1; i <= 11; ++i)
        for (int j = 1; j <= 11; ++j)
          all = all && GridZ[i][j][NoGridLinesK] == c.surface && GridZ[i][j][1] == c.bed;
      CHILD_EXPECT(all);
    });
  }
  ExpectCleanChild([] {
    StartGridCase("F 64 11\n", [] { NoGridLinesK = 2; });
    FillS();
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoCells == 100 && Cells(11, 11) == 1 && GridCell[11][11][2] == 100);
  });
}

TEST(AdaptiveRule, PointCounts) {
  struct Case {
    double d, s;
    int levels;
  };
  // nk = 11, "F 94" 0.001 and 0.01, "F 87" 0.6.
  const Case cases[] = {
      {0.0009, 0.1, 1},
      {0.001, 0.1, 2},    // exactly the first depth: two levels
      {0.0099, 0.1, 2},
      {0.01, 50.0, 7},    // exactly the second: the power count, 2 + trunc(9 x 0.5^0.6)
      {5.0, 0.02, 4},
      {10.0, 1.0 / (10.0 + 1e-10), 10},
      {10.0, 0.15, 11},   // beyond the largest depth: nk, not more
      {10.0, -0.1, 2},    // a negative "F 192": the power term is 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    ExpectCleanChild([&c] {
      StartGridCase();
      CHILD_EXPECT(AdaptivePointCount(c.d, c.s) == c.levels);
    });
  }
}

// The corner levels of one corner point (bed 0, surface 4 unless said) of
// a cell m of a column of u cells.
TEST(AdaptiveRule, CornerLevelsByMode) {
  struct Case {
    const char* what;
    int mode, u, m, N;
    double bed, surface;
    int mark, sunk;
    double bottom, top;
  };
  const Case cases[] = {
      {"one cell spans the water", 0, 1, 1, 2, 0.0, 4.0, 0, 0, 0.0, 4.0},
      {"one cell at a dry corner", 0, 1, 1, 1, 5.0, 4.0, 0, 0, 4.0, 4.0},
      {"one cell at a one-level corner", 0, 3, 1, 1, 0.0, 4.0, 0, 0, 0.0, 4.0},
      {"above it, flat at the surface", 0, 3, 2, 1, 0.0, 4.0, 0, 0, 4.0, 4.0},
      {"two layers, cell 1 of 4", 0, 4, 1, 3, 0.0, 4.0, 0, 0, 0.0, 2.0},
      {"two layers, cell 2 flat", 0, 4, 2, 3, 0.0, 4.0, 0, 0, 2.0, 2.0},
      {"two layers, cell 3 flat", 0, 4, 3, 3, 0.0, 4.0, 0, 0, 2.0, 2.0},
      {"two layers, cell 4", 0, 4, 4, 3, 0.0, 4.0, 0, 0, 2.0, 4.0},
      {"cell 2 of 4 at a four-layer corner", 0, 4, 2, 5, 0.0, 4.0, 0, 0, 1.0, 2.0},
      {"mode 1 as 0", 1, 4, 1, 3, 0.0, 4.0, 0, 0, 0.0, 2.0},
      {"mode 5 as 0", 5, 1, 1, 1, 5.0, 4.0, 0, 0, 4.0, 4.0},
      {"mode 2 keeps F 94's second depth", 2, 1, 1, 2, 3.995, 4.0, 0, 0, 3.99, 4.0},
      {"mode 2 not at a one-level corner", 2, 1, 1, 1, 3.995, 4.0, 0, 0, 3.995, 4.0},
      {"mode 3 unmarked as 0", 3, 1, 1, 2, 3.995, 4.0, 0, 0, 3.995, 4.0},
      {"mode 3 marked, whatever N", 3, 1, 1, 1, 3.995, 4.0, 1, 0, 3.99, 4.0},
      {"mode 3 at a dry marked corner", 3, 1, 1, 1, 4.5, 4.0, 1, 0, 3.99, 4.0},
      {"mode 4 without sunk layers", 4, 4, 1, 5, 0.0, 4.0, 0, 0, 0.0, 1.0},
      {"mode 4, two sunk layers, cell 1", 4, 4, 1, 5, 0.0, 4.0, 0, 2, -1.6, 0.2},
      {"mode 4, two sunk layers, cell 2", 4, 4, 2, 5, 0.0, 4.0, 0, 2, 0.2, 2.0},
      {"mode 4, cell 3 above them", 4, 4, 3, 5, 0.0, 4.0, 0, 2, 2.0, 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectCleanChild([&c] {
      StartGridCase();
      const int nk = NoGridLinesK;
      GridZ[5][5][1] = c.bed;
      GridZ[5][5][nk] = c.surface;
      ColNoCells[5][5] = c.N;
      ColWorkC[5][5] = c.mark;
      const CellSpot s{5, 5, nk - c.u + c.m, c.m, c.u};
      double bottom = -99, top = -99;
      AdaptiveCornerLevels(c.mode, s, 5, 5, c.sunk, bottom, top);
      CHILD_EXPECT_NEAR(bottom, c.bottom, 1e-9);
      CHILD_EXPECT_NEAR(top, c.top, 1e-9);
    });
  }
}

// Mode 4: the corners of a twisted bed above the plane through its lowest
// corner count their height in layers of depth / (N - 1).
TEST(AdaptiveRule, SunkLayers) {
  ExpectCleanChild([] {
    StartGridCase();
    FillB10();
    const int nk = NoGridLinesK;
    // Column (5, 5): corners (4, 4), (5, 4), (5, 5), (4, 5); corner 4 raised
    // 1 m, the plane z = (y - x) / 2 through corner 3.
    const int pi[5] = {0, 4, 5, 5, 4}, pj[5] = {0, 4, 4, 5, 5};
    const double bed[5] = {0, 0.0, 0.0, 0.0, 1.0};
    const int levels[5] = {0, 4, 4, 4, 2};
    for (int n = 1; n <= 4; ++n) {
      GridZ[pi[n]][pj[n]][1] = bed[n];
      GridZ[pi[n]][pj[n]][nk] = 1.2;
      ColNoCells[pi[n]][pj[n]] = levels[n];
    }
    int sunk[5];
    SunkLayers(5, 5, sunk);
    // Corner 2 lies 0.5 above the plane (layers of 0.4), corner 4 0.5 (0.2).
    CHILD_EXPECT(sunk[1] == 0 && sunk[2] == 1 && sunk[3] == 0 && sunk[4] == 2);
    CHILD_EXPECT(ColWorkC[5][5] == 2);
    // A level bed: nothing sunk.  The near-level test passes only when the
    // corners run clockwise (y mirrored); then the column's count is kept.
    for (int n = 1; n <= 4; ++n) GridZ[pi[n]][pj[n]][1] = 0.0;
    for (double mirror : {1.0, -1.0}) {
      for (int n = 1; n <= 4; ++n) GridY[pi[n]][pj[n]] = mirror * pj[n];
      ColWorkC[5][5] = 7;
      SunkLayers(5, 5, sunk);
      CHILD_EXPECT(sunk[1] == 0 && sunk[2] == 0 && sunk[3] == 0 && sunk[4] == 0);
      CHILD_EXPECT(ColWorkC[5][5] == (mirror > 0 ? 0 : 7));
    }
  });
}

// On a twisted bed mode 4 links a cell to another column's cell only within
// that column.
TEST(AdaptiveRule, SunkLinksStayInTheirColumn) {
  ExpectCleanChild([] {
    StartGridCase("F 64 11\nF 159 1 0 0 1 4\n");
    FillFixtureBlock(FixtureBlock{}, [](int i, int j) {
      return FixturePoint{(double)i, (double)j, ((i * 7 + j * 3) % 5) * 0.8, 4.0};
    });
    CHILD_EXPECT(Unstructure() == 1);
    bool sunk = false, inColumn = true;
    for (int j = 2; j <= 11; ++j)
      for (int i = 2; i <= 11; ++i) {
        sunk = sunk || ColWorkC[i][j] > 0;
        for (int k = 1; k <= NoGridLinesK; ++k) {
          const int c = GridCell[i][j][k];
          if (c <= 0) continue;
          const int nb[5] = {0, Ccells[c], Ccelle[c], Ccelln[c], Ccellw[c]};
          for (int side = 1; side <= 4; ++side) {
            if (nb[side] == 0) continue;
            const int xi = i + SideDi[side], xj = j + SideDj[side];
            const int low = (int)GridZ[xi][xj][0];
            inColumn = inColumn && nb[side] >= low && nb[side] < low + Cells(xi, xj);
          }
        }
      }
    CHILD_EXPECT(sunk && inColumn);
  });
}

// "F 159" second value 9 and 10: no link across a face whose two points are
// shallower than "F 94"'s first depth (9) or dry (10).
TEST(AdaptiveRule, DryFacesCut) {
  struct Case {
    int option;
    double depth;  // on line i = 6
    bool linked;
  };
  const Case cases[] = {{0, 0.0005, true}, {9, 0.0005, false}, {10, 0.0005, true}, {9, 0.002, true},
                        {10, -0.5, false}, {0, -0.5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option * 100 + c.depth);
    ExpectCleanChild([&c] {
      StartGridCase("F 64 11\nF 159 1 " + std::to_string(c.option) + " 0 1 0\n");
      FillFixtureBlock(FixtureBlock{}, [&c](int i, int j) {
        return FixturePoint{(double)i, (double)j, i == 6 ? 4.0 - c.depth : 0.0, 4.0};
      });
      CHILD_EXPECT(Unstructure() == 1);
      bool linked = true, cut = true;
      for (int j = 2; j <= 11; ++j) {
        const int bottom6 = (int)GridZ[6][j][0], bottom7 = (int)GridZ[7][j][0];
        CHILD_EXPECT(bottom6 > 0 && bottom7 > 0);
        linked = linked && Ccelle[bottom6] == bottom7 && Ccellw[bottom7] == bottom6;
        cut = cut && Ccelle[bottom6] == 0 && Ccellw[bottom7] == 0;
        // Other faces keep their links.
        linked = linked && Ccelle[(int)GridZ[4][j][0]] == (int)GridZ[5][j][0];
        cut = cut && Ccelle[(int)GridZ[4][j][0]] == (int)GridZ[5][j][0];
      }
      CHILD_EXPECT(c.linked ? linked : cut);
    });
  }
}

// "F 114" 20: a cell closed on a side takes its lowest cell's neighbour there;
// without 20 the arrays keep the last build's; without the arrays nothing.
TEST(AdaptiveRule, FarNeighbours) {
  ExpectCleanChild([] {
    StartGridCase("F 64 11\nF 114 20\n");
    FillS();
    CHILD_EXPECT(Unstructure() == 1);
    bool right = true;
    for (int j = 2; j <= 11; ++j) {
      const int low10 = (int)GridZ[10][j][0], low11 = (int)GridZ[11][j][0];
      for (int m = 0; m < 5; ++m) right = right && CeastFar[low10 + m] == (m == 1 || m == 2 ? low11 : 0);
      right = right && CwestFar[low10 + 1] == 0 && CnorthFar[low10 + 1] == 0 && CsouthFar[low10 + 1] == 0;
    }
    CHILD_EXPECT(right);
    // Cells 2 to 5 of column 9 face the lowest cell of column 10 too; the
    // block's edge cells, closed at their bottom as well, get nothing.
    int named = 0;
    for (int c = 1; c <= NoCells; ++c)
      named += (CeastFar[c] != 0) + (CwestFar[c] != 0) + (CnorthFar[c] != 0) + (CsouthFar[c] != 0);
    CHILD_EXPECT(named == 60 && CeastFar[(int)GridZ[9][4][0] + 4] == (int)GridZ[10][4][0]);
    std::vector<int> before;
    for (int c = 0; c < MaxCeller; ++c) before.push_back(CeastFar[c]);
    FarNeighbourMode = 0;
    GridAlgorithm = 0;
    CHILD_EXPECT(Unstructure() == 1);
    bool kept = true;
    for (int c = 0; c < MaxCeller; ++c) kept = kept && CeastFar[c] == before[c];
    CHILD_EXPECT(kept);
  });
  ExpectCleanChild([] {
    StartGridCase("F 64 11\n");
    FillS();
    FarNeighbourMode = 20;
    CHILD_EXPECT(Unstructure() == 1 && NoCells == 800 && CeastFar.empty());
  });
}

// The headless engine reads B10 without cells and S's points, builds with
// run letter Y and writes the cell list.
TEST(AdaptiveRule, InTheEngine) {
  TempDir d;
  WriteFile(d.file("unstruc"), EmptyB10File());
  WriteFile(d.file("koordina"), B10Koordina([](int i, int) { return SBed(i); }, 10.0));
  WriteFile(d.file("control"), "G 1 12 24 11 1\nG 3 0 1 2 3 4 5 6 7 8 9 10\nF 1 Q\nF 2 UYH\nF 64 11\n");
  const EngineRun r = RunEngine(d.path);
  EXPECT_EQ(r.status, 0);
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_NE(log.find("Generating grid with F 64 11 algorithm\n"), std::string::npos);
  EXPECT_TRUE(EndsWith(log, "End of Unstructure, Iter = 0, NoCells = 800\n"));
  EXPECT_EQ(ReadFile(d.file("unstruc")).rfind("1 800 ", 0), 0u);
}

// Unstructure with the fixed-level rule on the grid case of block B10: counts,
// levels, log lines, capacity stop, rule choice, letter Y.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "grid/unstructure.h"
#include "model/model.h"
#include "support/child.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

TEST(Unstructure, DefaultRuleBuildsB10) {
  TempDir d;
  ChildResult r = RunInChild(d.path, [] {
    StartGridCase();
    FillB10();
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoCells == 700);
    CHILD_EXPECT(NoSurfaces == 2340);
    CHILD_EXPECT(NoPoints == 968);
    bool levelsOk = true;
    for (int p = 1; p <= NoPoints; ++p) {
      double z = Pointz[p];
      if (z != std::floor(z) || z < 3.0 || z > 10.0) levelsOk = false;
    }
    CHILD_EXPECT(levelsOk);
    bool bedOk = true;
    for (int i = 1; i <= 11; ++i)
      for (int j = 1; j <= 11; ++j) bedOk = bedOk && GridZ[i][j][1] == 3.0;
    CHILD_EXPECT(bedOk);
    int closed = 0;
    for (int c = 1; c <= NoCells; ++c) closed += Cclosed[c];
    CHILD_EXPECT(closed == 0);
    // Columns numbered j outer, i inner, 7 cells each at levels 5..11 (faces 4..11).
    CHILD_EXPECT(GridZ[2][2][0] == 1.0);
    CHILD_EXPECT(GridZ[3][2][0] == 8.0);
    CHILD_EXPECT(GridZ[2][3][0] == 71.0);
    CHILD_EXPECT(GridCell[2][2][5] == 1 && GridCell[2][2][11] == 7 && GridCell[2][2][4] == 0);
    CHILD_EXPECT(GridZ[1][1][0] == 0.0 && GridZ[12][12][0] == 0.0);
    CHILD_EXPECT(Blocks[1].FirstCell == 1 && Blocks[1].LastCell == 700);
    CHILD_EXPECT(Blocks[1].FirstSurface == 1 && Blocks[1].LastSurface == 2340);
    CHILD_EXPECT(Blocks[1].FirstPoint == 1 && Blocks[1].LastPoint == 968);
    CHILD_EXPECT(CellFirst == 1 && CellLast == 700);
    CHILD_EXPECT(NoCellsSaved == 700 && NoSurfacesGrid == 2340 && NoBlocksGrid == 1);
    CHILD_EXPECT(GridRebuiltFlag == 1);
    CHILD_EXPECT(GridBuildBusy == 0);
    // Cell 1 sits at the bed corner: east and north and above, no south/west/below.
    CHILD_EXPECT(Ccelle[1] == 8 && Ccelln[1] == 71 && Ccellt[1] == 2);
    CHILD_EXPECT(Ccells[1] == 0 && Ccellw[1] == 0 && Ccellb[1] == 0);
    CHILD_EXPECT(Pointz[Cpoint1[1]] == 3.0 && Pointz[Cpoint5[1]] == 4.0);
    // Every face links the cells that name it.
    bool facesOk = true;
    for (int c = 1; c <= NoCells; ++c) {
      facesOk = facesOk && Fcell2[Csurfs[c]] == c && Fcell1[Csurfe[c]] == c && Fcell1[Csurfn[c]] == c;
      facesOk = facesOk && Fcell2[Csurfw[c]] == c && Fcell2[Csurfb[c]] == c && Fcell1[Csurft[c]] == c;
      if (Ccelle[c]) facesOk = facesOk && Csurfe[c] == Csurfw[Ccelle[c]] && Fcell2[Csurfe[c]] == Ccelle[c];
      if (Ccellt[c]) facesOk = facesOk && Csurft[c] == Csurfb[Ccellt[c]];
    }
    CHILD_EXPECT(facesOk);
  });
  EXPECT_TRUE(r.ok()) << r.failures;
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.status, 0);
  std::string log = ReadFile(d.file("boogie"));
  EXPECT_NE(log.find("Generating grid with F 64 0 algorithm\n"), std::string::npos);
  EXPECT_TRUE(EndsWith(log, "End of Unstructure, Iter = 0, NoCells = 700\n")) << log;
}

// Block 1 under the wet/dry mark of "F 236" 1 (set when a grid file is read)
// is an ordinary grid block: it gets its cells and its depth counts.
TEST(Unstructure, WetDryMarkOnBlockOne) {
  ExpectCleanChild([] {
    StartGridCase();
    FillB10();
    CellActivityMode = 1;
    Blocks[1].WetDryBlock = 1;
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoCells == 700 && NoSurfaces == 2340 && NoPoints == 968);
    CHILD_EXPECT(Blocks[1].FirstCell == 1 && Blocks[1].LastCell == 700);
    CHILD_EXPECT(MaxDepth == 6.5);
  });
}

TEST(Unstructure, RuleThirtyMatchesRuleZeroAndTwentyBuildsNothing) {
  TempDir d;
  ExpectCleanChild(d.path, [] {
    StartGridCase();
    FillB10();
    CHILD_EXPECT(Unstructure() == 1);
    std::vector<double> zero = CellListSnapshot();
    FillB10();
    GridAlgorithm = 30;
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(CellListSnapshot() == zero);
    GridAlgorithm = 20;
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoCells == 0 && NoSurfaces == 0 && NoPoints == 0);
    CHILD_EXPECT(GridZ[2][2][0] == 0.0);
  });
  std::string log = ReadFile(d.file("boogie"));
  EXPECT_NE(log.find("Generating grid with F 64 30 algorithm\n"), std::string::npos);
  EXPECT_TRUE(EndsWith(log, "Generating grid with F 64 20 algorithm\nEnd of Unstructure, Iter = 0, NoCells = 0\n"));
}

TEST(Unstructure, CapacityStopLeavesAnEmptyList) {
  TempDir d;
  ExpectCleanChild(d.path, [] {
    StartGridCase("F 65 100 80000 50000 10000 1000\n");
    FillB10();
    CHILD_EXPECT(Unstructure() == -700);
    CHILD_EXPECT(NoCells == 0 && NoSurfaces == 0 && NoPoints == 0);
    CHILD_EXPECT(GridBuildBusy == 0);
    // The numbering had reached 700 with room for 100: no column names a cell.
    bool noCell = true;
    for (int i = 0; i <= 13; ++i)
      for (int j = 0; j <= 25; ++j) {
        noCell = noCell && GridZ[i][j][0] == 0.0;
        for (int k = 0; k <= 12; ++k) noCell = noCell && GridCell[i][j][k] == 0;
      }
    CHILD_EXPECT(noCell);
    // ... so the next build keeps no old bottom cell.
    CHILD_EXPECT(Unstructure() == -700);
    CHILD_EXPECT(OldBottomCell[11][11] == 0);
  });
  std::string log = ReadFile(d.file("boogie"));
  EXPECT_TRUE(EndsWith(log,
                       "Generating grid with F 64 0 algorithm\n"
                       "Error: Unstructured arrays are too small. Increase with the F 65 data set.\n"
                       "NoPoints=8, MaxPoints=50000\n"
                       "NoSurface=6, MaxFlater=80000\n"
                       "NoCells=700, MaxCeller=100\n"))
      << log;
  EXPECT_EQ(log.find("End of Unstructure"), std::string::npos);
}

// A capacity reached by the faces or points, mid-block: the build stops at
// the cell that reached it, and never writes past the arrays.
TEST(Unstructure, CapacityByFacesAndPoints) {
  struct Case {
    int cells, faces, points, result;
  };
  for (Case c : {Case{50000, 100, 50000, -700}, Case{50000, 80000, 60, -700}, Case{701, 80000, 50000, -700},
                 Case{702, 80000, 50000, 1}}) {
    TempDir d;
    ChildResult r = RunInChild(d.path, [c] {
      StartGridCase("", [c] {
        MaxCeller = c.cells;
        MaxFlater = c.faces;
        MaxPoints = c.points;
      });
      FillB10();
      const int result = Unstructure();
      CHILD_EXPECT(result == c.result);
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.ok()) << r.failures << " " << c.cells << " " << c.faces << " " << c.points;
  }
}

TEST(Unstructure, LetterYInTheEngine) {
  // No grid file was read: there is no block to build, and nothing after Y
  // could work on the empty grid.
  TempDir d;
  WriteFile(d.file("control"), "F 2 Y\nF 1 Q\n");
  EngineRun r = RunEngine(d.path);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Error in grid generation: no cells: the grid has no blocks\n");
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")),
                       "Generating grid with F 64 0 algorithm\nEnd of Unstructure, Iter = 0, NoCells = 0\n"
                       "Error in grid generation: no cells: the grid has no blocks\n"));

  // A grid the build refuses ends the run letters.
  TempDir d2;
  WriteFile(d2.file("control"), "F 2 Y\nF 1 Q\nG 1 12 10 11 1\nF 130 2 2 2 2\n");
  r = RunEngine(d2.path);
  EXPECT_EQ(r.status, 1);
  const std::string reason =
      "Error in grid generation: Structured arrays are too small for the F 130 nested block. Use at least ni = 12 and "
      "nj = 11 on the G 1 data set.";
  EXPECT_EQ(r.out, reason + "\n");
  EXPECT_TRUE(EndsWith(ReadFile(d2.file("boogie")), "Generating grid with F 64 0 algorithm\nError: " +
                                                        reason.substr(reason.find(": ") + 2) + "\n" + reason + "\n"))
      << ReadFile(d2.file("boogie"));
}

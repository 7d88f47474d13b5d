// The cell list of the grid levels and the adaptive-level extra block, on
// cell lists made by the cell-list builder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include <sys/stat.h>

#include "control/kread.h"
#include "files/unstruc.h"
#include "grid/multigrid_levels.h"
#include "grid/multilevel_cells.h"
#include "grid/unstructure.h"
#include "model/alloc.h"
#include "model/model.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// A 5 x 4-column block with 3 cells per column (bed 7 m, surface 10 m on the
// 1 m levels of the grid case): 60 cells, 227 faces, 120 points.
void FiveByFour() {
  FixtureBlock b;
  b.iLast = 6;
  b.jLast = 5;
  FillFixtureBlock(b, [](int i, int j) { return FixturePoint{(double)i, (double)j, 7.0, 10.0}; });
}

bool EveryLevelFaceNamesItsCell(int first, int last) {
  for (int n = first; n <= last; ++n)
    for (auto* s : {&Csurfe, &Csurfw, &Csurfn, &Csurfs, &Csurft, &Csurfb}) {
      const int f = (*s)[n];
      if (f < 1 || (Fcell1[f] != n && Fcell2[f] != n)) return false;
    }
  return true;
}

}  // namespace

TEST(GridLevels, ThreeLevelsOfAFiveByFourBlock) {
  for (int hydrostaticFirst = 0; hydrostaticFirst <= 1; ++hydrostaticFirst) {
    ExpectCleanChild([hydrostaticFirst] {
      StartGridCase("F 152 3\n" + std::string(hydrostaticFirst ? "F 68 1\n" : ""));
      FiveByFour();
      CHILD_EXPECT(Unstructure() == 1);
      CHILD_EXPECT(NoCellsSaved == 60 && NoSurfacesGrid == 227);
      CHILD_EXPECT(NoBlocks == 1 + hydrostaticFirst);
      CHILD_EXPECT(BuildMultiLevelCells() == 1);
      CHILD_EXPECT(NoCells == 84 && NoSurfaces == 336 && NoBlocks == 3 && NoPoints == 120);
      CHILD_EXPECT(Blocks[2].GridLevel == 2 && Blocks[2].FirstCell == 61 && Blocks[2].LastCell == 80);
      CHILD_EXPECT(Blocks[3].GridLevel == 3 && Blocks[3].FirstCell == 81 && Blocks[3].LastCell == 84);
      // Level 3 numbered with i outer: (2,2), (2,4), (4,2), (4,4).
      CHILD_EXPECT(GridCell[2][2][2] == 81 && GridCell[2][4][2] == 82 && GridCell[4][2][2] == 83 &&
                   GridCell[4][4][2] == 84);
      CHILD_EXPECT(EveryLevelFaceNamesItsCell(61, 84));
      // Children and parents.
      const int n = GridCell[3][3][1];
      const int bottom = (int)GridZ[3][3][0];
      CHILD_EXPECT(Cchildren[n][1] == bottom && Cchildren[n][4] == bottom + 2 && Cchildren[bottom + 1][0] == n);
      CHILD_EXPECT(Cchildren[81][1] == GridCell[2][2][1] && Cchildren[81][2] == GridCell[2][3][1] &&
                   Cchildren[81][3] == GridCell[3][3][1] && Cchildren[81][4] == GridCell[3][2][1]);
      CHILD_EXPECT(Cchildren[GridCell[3][3][1]][0] == 81);
      // The level cells use the grid's corner points.
      CHILD_EXPECT(Cpoint1[n] == Cpoint1[bottom] && Cpoint8[n] == Cpoint8[bottom + 2]);
    });
  }
}

TEST(GridLevels, RebuildDropsAndRemakesTheLevels) {
  ExpectCleanChild([] {
    StartGridCase("F 152 3\n");
    FiveByFour();
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(BuildMultiLevelCells() == 1);
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoBlocks == 1 && NoCells == 60 && NoSurfaces == 227);
    CHILD_EXPECT(BuildMultiLevelCells() == 1);
    CHILD_EXPECT(NoCells == 84 && NoSurfaces == 336 && NoBlocks == 3 && NoPoints == 120);
  });
}

TEST(GridLevels, TooFewCellsForTheLevels) {
  const std::string log = ExpectCleanChild([] {
    StartGridCase("F 152 3\nF 65 70 80000 50000 10000 1000\n");
    FiveByFour();
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(BuildMultiLevelCells() < 0);
  });
  EXPECT_TRUE(EndsWith(log,
                       "Error: Unstructured arrays are too small. Increase cell numbers in the F 65 data set.\n "
                       "\t\t\t\tNoPoints, NoSurfaces, NoCells = 120 227 60\n"));
}

TEST(GridLevels, TablesTooSmallPartWay) {
  struct Case {
    const char* name;
    int maxCells, maxFaces;  // 0 keeps the capacity
    std::string tail;
    int blocks;
  };
  const Case cases[] = {
      // Faces of level 2: the second level-2 cell finds no room for six faces;
      // the level-2 block is not counted yet.
      {"level-2 faces", 0, 240,
       "Error: Unstructured arrays are too small. Increase NoSurfaces with the F 65 data set.\n "
       "\t\t\t\t\tNoPoints, NoSurfaces, NoCells = 120 233 80\n",
       1},
      // Cells of level 3: the first new cell is counted before the message.
      {"level-3 cells", 83, 0,
       "Error: Unstructured arrays are too small. Increase cell numbers in the F 65 data set.\n "
       "\t\t\t\tNoPoints, NoSurfaces, NoCells = 120 316 81\n",
       3},
      // Faces of level 3.
      {"level-3 faces", 0, 323,
       "Error: Unstructured arrays are too small. Increase NoSurfaces with the F 65 data set.\n "
       "\t\t\t\t\t\tNoPoints, NoSurfaces, NoCells = 120 316 84\n",
       3},
  };
  for (const Case& c : cases) {
    TempDir d;
    SCOPED_TRACE(c.name);
    ExpectCleanChild(d.path, [&c] {
      StartGridCase("F 152 3\n");
      FiveByFour();
      CHILD_EXPECT(Unstructure() == 1);
      if (c.maxCells) MaxCeller = c.maxCells;
      if (c.maxFaces) MaxFlater = c.maxFaces;
      CHILD_EXPECT(BuildMultiLevelCells() < 0);
      CHILD_EXPECT(NoBlocks == c.blocks);
    });
    const std::string log = ReadFile(d.file("boogie"));
    EXPECT_TRUE(EndsWith(log, c.tail)) << c.name << "\n" << log;
  }
}

TEST(GridLevels, UnopenableLogOnlySetsTheStatusText) {
  ExpectCleanChild([] {
    StartGridCase("F 152 3\nF 65 70 80000 50000 10000 1000\n");
    FiveByFour();
    CHILD_EXPECT(Unstructure() == 1);
    // A folder of that name: the log cannot be opened for appending.
    std::remove("boogie");
    CHILD_EXPECT(mkdir("boogie", 0755) == 0);
    CHILD_EXPECT(BuildMultiLevelCells() < 0);
    CHILD_EXPECT(GetMessageText() == "cannot open file 'boogie' (Is a directory)");
  });
}

TEST(GridLevels, RebuildOnAShallowGridForgetsTheOldCoarseCells) {
  ExpectCleanChild([] {
    // nk = 2: the slots of levels 4 and 5 lie above nk + 1.
    ReadControlUpToChecks("G 1 20 12 2 1\nG 3 0 10\nF 1 Q\nF 152 5\n");
    KreadAfterPass();
    AllocateUnstructuredArrays();
    FixtureBlock b;
    b.iLast = 17;
    b.jLast = 9;
    FillFixtureBlock(b, [](int i, int j) { return FixturePoint{(double)i, (double)j, 0.0, 10.0}; });
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(BuildMultiLevelCells() == 1);
    // 16 x 8 columns: two level-5 cells side by side.
    CHILD_EXPECT(Blocks[NoBlocks].GridLevel == 5 && Blocks[NoBlocks].LastCell - Blocks[NoBlocks].FirstCell == 1);
    // The block loses its east half; one level-5 cell is left, with no
    // neighbour on any side.
    Blocks[1].ILast = 9;
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(BuildMultiLevelCells() == 1);
    const BlockRecord& top = Blocks[NoBlocks];
    CHILD_EXPECT(top.GridLevel == 5 && top.FirstCell == top.LastCell && top.LastCell == NoCells);
    const int n = top.FirstCell;
    CHILD_EXPECT(Ccelle[n] == 0 && Ccellw[n] == 0 && Ccelln[n] == 0 && Ccells[n] == 0);
    CHILD_EXPECT(EveryLevelFaceNamesItsCell(Blocks[2].FirstCell, NoCells));
  });
}

TEST(GridLevels, MultigridLevelsStayOffOverGridLevels) {
  ExpectCleanChild([] {
    StartGridCase("F 152 2\nF 168 1\n");
    FiveByFour();
    CHILD_EXPECT(Unstructure() == 1);
    Blocks[1].Active = 1;
    CHILD_EXPECT(BuildMultiLevelCells() == 1);
    BuildMultigridLevels();
    CHILD_EXPECT(NoMGLevels == 0);
  });
}

TEST(MultigridLevels, OnTheBuiltCellList) {
  ExpectCleanChild([] {
    StartGridCase("F 168 1\n");
    FixtureBlock b;
    b.iLast = 11;
    b.jLast = 7;
    FillFixtureBlock(b, [](int i, int j) { return FixturePoint{(double)i, (double)j, 7.0, 10.0}; });
    CHILD_EXPECT(Unstructure() == 1);
    Blocks[1].Active = 1;
    BuildMultigridLevels();
    CHILD_EXPECT(NoMGLevels == 5);
    const int counts[4] = {60, 15, 6, 2};
    for (int L = 1; L <= 4; ++L) {
      const BlockRecord& rec = Blocks[NoBlocks + L];
      CHILD_EXPECT(rec.Type == 2 && rec.GridLevel == L + 1 && rec.LastCell - rec.FirstCell + 1 == counts[L - 1]);
    }
    CHILD_EXPECT(Blocks[NoBlocks + 1].FirstCell == NoCells + 1);
    for (int j = 2; j <= 7; ++j)
      for (int i = 2; i <= 11; ++i) {
        const int h = GridCell[i][j][1], bottom = (int)GridZ[i][j][0];
        CHILD_EXPECT(Cchildren[h][1] == bottom && Cchildren[h][2] == Ccellt[Ccellt[bottom]]);
        CHILD_EXPECT(Cchildren[bottom][0] == h && Cchildren[Ccellt[bottom]][0] == h);
      }
  });
}

TEST(MultigridLevels, ShallowGridWithMultigridIsClean) {
  ExpectCleanChild([] {
    ReadControlUpToChecks("G 1 12 24 2 1\nG 3 0 10\nF 1 Q\nF 168 1\n");
    KreadAfterPass();
    AllocateUnstructuredArrays();
    FixtureBlock b;
    FillFixtureBlock(b, [](int i, int j) { return FixturePoint{(double)i, (double)j, 0.0, 10.0}; });
    CHILD_EXPECT(Unstructure() == 1);
    Blocks[1].Active = 1;
    BuildMultigridLevels();
    CHILD_EXPECT(NoMGLevels == 5 && NoCells == 100);
  });
}

namespace {

// Block 1 of 10 x 10 columns of 1 m on a flat bed at 0 m, surface 10 m; the
// non-erodible level 10 m below the bed.
void AdaptiveSource() {
  FixtureBlock b;
  FillFixtureBlock(b, [](int i, int j) { return FixturePoint{(double)i, (double)j, 0.0, 10.0}; });
  for (int i = 1; i <= 11; ++i)
    for (int j = 1; j <= 11; ++j) GridPointValues[3][i][j] = -10.0;
}

}  // namespace

TEST(AdaptiveBlock, SplitsEveryColumnAtTheWaterLevel) {
  ExpectCleanChild([] {
    StartGridCase("F 236 2 0.001 1.0 1.0\n");
    AdaptiveSource();
    for (int build = 1; build <= 2; ++build) {
      CHILD_EXPECT(Unstructure() == 1);
      CHILD_EXPECT(NoCells == 1400 && NoSurfaces == 4680 && NoPoints == 1936 && NoBlocks == 2);
      CHILD_EXPECT(NoCellsSaved == 1400 && NoBlocksGrid == 2);
      const BlockRecord& x = Blocks[2];
      CHILD_EXPECT(x.WetDryBlock == 1 && x.JFirst == 14 && x.JLast == 23 && x.IFirst == 2 && x.ILast == 11);
      CHILD_EXPECT(x.FirstCell == 1001 && x.LastCell == 1400);
      // Four cells per column, corners at -10, -7.5, -5, -2.5 and 0.
      const double levels[5] = {-10.0, -7.5, -5.0, -2.5, 0.0};
      for (int j = 14; j <= 23; ++j)
        for (int i = 2; i <= 11; ++i) {
          int c = (int)GridZ[i][j][0];
          CHILD_EXPECT(c >= 1001 && c <= 1400);
          for (int k = 0; k < 4 && c > 0; ++k, c = Ccellt[c]) {
            CHILD_EXPECT(std::fabs(Pointz[Cpoint1[c]] - levels[k]) < 1e-6);
            CHILD_EXPECT(std::fabs(Pointz[Cpoint7[c]] - levels[k + 1]) < 1e-6);
            if (k == 3) CHILD_EXPECT(Ccellt[c] == 0);
          }
        }
    }
  });
}

TEST(AdaptiveBlock, WaterLevelOfAPointSumsItsColumnsInOrder) {
  ExpectCleanChild([] {
    // The column maps exist with a flow computation's bed columns.
    StartGridCase("F 236 2 0.001 1.0 1.0\n", [] { StressFlag = 1; });
    AdaptiveSource();
    // Grid point (5, 16): columns (5, 16), (6, 16), (5, 17), (6, 17) in this
    // order hold 1, 2^-53, -1 and 0.  Summed in that order the small level is
    // lost to rounding (1 + 2^-53 = 1) and the mean is exactly 0.
    const int ci[4] = {5, 6, 5, 6}, cj[4] = {16, 16, 17, 17};
    const double level[4] = {1.0, std::ldexp(1.0, -53), -1.0, 0.0};
    for (int q = 0; q < 4; ++q) {
      pointbed[ci[q]][cj[q]] = q + 1;
      Bcell[q + 1] = 1;
      Bwaterlevel_rel[q + 1] = level[q];
    }
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(GridPointValues[5][5][16] == 0.0);
    CHILD_EXPECT(GridPointValues[5][5][16 - 12] == 0.0);
    // Grid point (4, 15) has column (5, 16) alone.
    CHILD_EXPECT(GridPointValues[5][4][15] == 1.0);
  });
}

TEST(AdaptiveBlock, CapacityIsTestedBeforeNumbering) {
  const std::string log = ExpectCleanChild([] {
    StartGridCase("F 236 2 0.001 1.0 1.0\nF 65 1200 80000 50000 10000 1000\n");
    AdaptiveSource();
    CHILD_EXPECT(Unstructure() == -3300);
    CHILD_EXPECT(NoCells == 0 && NoSurfaces == 0 && NoPoints == 0);
  });
  EXPECT_TRUE(EndsWith(log,
                       "Error: Unstructured arrays are too small. Increase with the F 65 data set.\n "
                       "\t\t\t\tNoPoints, NoSurfaces, NoCells = 1331 3300 1000\n"));
}

namespace {

// A folder with `unstruc` holding block 1 (10 x 10 columns of 1 m, no cells)
// and `koordina` with a flat bed at 0 m and the surface at 10 m.  The grid
// file is written under the case's own "G 1" (its first line): the rows of
// its bottom-cell grid are those the case reads.
void WriteAdaptiveCase(const TempDir& d, const std::string& control) {
  const std::string g1 = control.substr(0, control.find('\n') + 1);
  ChildResult made = RunInChild(d.path, [g1] {
    StartGridCase(g1);
    FixtureBlock b;
    FillFixtureBlock(b, [](int i, int j) { return FixturePoint{(double)i, (double)j, 0.0, 10.0}; });
    // The grid file stores the blocks counted with the grid.
    NoBlocksGrid = NoBlocks;
    WriteUnstrucFile();
  });
  ASSERT_EQ(made.status, 0);
  std::string koordina;
  for (int i = 1; i <= 11; ++i)
    for (int j = 1; j <= 11; ++j) {
      char line[128];
      std::snprintf(line, sizeof line, "%d %d %f %f %f %f\n", i, j, (double)i, (double)j, 0.0, 10.0);
      koordina += line;
    }
  WriteFile(d.file("koordina"), koordina);
  for (const char* f : {"boogie", "koordina.t", "koomin.bed", "koordina.si1", "kookant"}) std::remove(d.file(f).c_str());
  WriteFile(d.file("control"), control);
}

}  // namespace

TEST(AdaptiveBlock, ReadBuiltTwiceAndWritten) {
  TempDir d;
  WriteAdaptiveCase(d, "G 1 12 24 11 1\nG 3 0 1 2 3 4 5 6 7 8 9 10\nF 236 2 0.001 1.0 1.0\nF 2 UYYHX\n");
  EngineRun r = RunEngine(d.path);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ReadFile(d.file("unstruc")).rfind("1 1400 4680 2 0 0 0 1936", 0), 0u) << ReadFile(d.file("boogie"));
}

TEST(AdaptiveBlock, RefusedOnTooSmallAGrid) {
  struct Case {
    std::string control, tail;
    // Printed, and the last line of the log after the builder's own lines.
    std::string reason;
  };
  const Case cases[] = {
      {"G 1 12 23 11 1\nG 3 0 1 2 3 4 5 6 7 8 9 10\nF 236 2 0.001 1.0 1.0\nF 2 UYYHX\n",
       "Error: Structured arrays are too small for the adaptive-level block. Use at least ni = 12 and nj = 24 on the G "
       "1 data set.\n",
       "Error in grid generation: Structured arrays are too small for the adaptive-level block. Use at least ni = 12 "
       "and nj = 24 on the G 1 data set."},
      {"G 1 12 24 11 1\nG 3 0 1 2 3 4 5 6 7 8 9 10\nF 236 2 0.001 1.0 1.0\nF 65 1200 80000 50000 10000 1000\n"
       "F 2 UYYHX\n",
       "Error: Unstructured arrays are too small. Increase with the F 65 data set.\n "
       "\t\t\t\tNoPoints, NoSurfaces, NoCells = 1331 3300 1000\n",
       "Error in grid generation: Unstructured arrays are too small. Increase with the F 65 data set."},
  };
  for (const Case& c : cases) {
    TempDir d;
    WriteAdaptiveCase(d, c.control);
    const std::string before = ReadFile(d.file("unstruc"));
    EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.reason + "\n");
    EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), c.tail + c.reason + "\n")) << ReadFile(d.file("boogie"));
    // H did not run.
    EXPECT_EQ(ReadFile(d.file("unstruc")), before);
  }
}

TEST(AdaptiveBlock, OutblockRemovesTheMatchingExtraColumns) {
  ExpectCleanChild([] {
    StartGridCase("F 236 2 0.001 1.0 1.0\n");
    AdaptiveSource();
    // An outblock over source columns (3..4, 5..6).
    NoOutblocks = 1;
    Outblocks[1] = Outblock{0, 3, 4, 5, 6, 2, 12};
    CHILD_EXPECT(Unstructure() == 1);
    const int off = 12;
    for (int i = 3; i <= 4; ++i)
      for (int j = 5; j <= 6; ++j) CHILD_EXPECT(GridZ[i][j + off][0] == 0.0);
    CHILD_EXPECT(GridZ[5][5 + off][0] > 0.0);
    CHILD_EXPECT(Blocks[2].LastCell - Blocks[2].FirstCell + 1 == 400 - 4 * 4);
  });
}

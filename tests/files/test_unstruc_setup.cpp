// The set-up after a grid file has been read: group settings and log,
// outblocked columns and the smoothing of grid points without cells, the
// reference cells, the rebuild request, the monitoring points and switches.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "files/small_grid.h"
#include "files/unstruc.h"
#include "grid/metric.h"
#include "model/model.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Writes the grid file of `g` (with the companions) into the folder; `before`
// changes the cell list before writing.
void WriteSetupGrid(const std::string& dir, const SmallGrid& g, const std::function<void()>& before = nullptr) {
  // The two helpers share nothing but the folder: this child leaves the grid file there, and a
  // second child with its own engine state reads it.
  ExpectCleanChild(dir, [&] {
    StartEngineForGrid(g);
    BuildSmallCellList(g);
    AddCompanions();
    // The change has to come after the cell list exists and before metric(), so that both the
    // metric and the written file see it.
    if (before) before();
    metric();
    CHILD_EXPECT(WriteUnstrucFile() == 1);
  });
}

// Reads the folder's grid file in a child after `settings`, then runs `check`.
ChildResult ReadSetupGrid(const std::string& dir, const SmallGrid& g, const std::function<void()>& settings,
                     const std::function<void(int)>& check) {
  // `check` runs inside the child because the engine's globals it looks at live there; only the
  // failures, the status and the files in the folder come back to the test.
  return RunInChild(dir, [&] {
    StartEngineForGrid(g);
    if (settings) settings();
    const int r = ReadUnstrucFile();
    check(r);
  });
}

}  // namespace

// Each group mixes values from two sources: those written with the grid file and those set before
// the read, which stand for the control file. Groups 3 and 5 get their discharge from the file
// alone.
TEST(UnstrucSetUp, GroupSettingsOfTheControlFileAndTheGroupLog) {
  TempDir d;
  SmallGrid g;
  WriteSetupGrid(d.path, g, [] {
    DischargeGroups[3].Discharge = 10.0;
    DischargeGroups[5].Discharge = 20.0;
    DischargeGroups[5].ZeroGradient = 2;
  });
  ChildResult r = ReadSetupGrid(
      d.path, g,
      [] {
        GroupDischarge[2] = 0.5;
        GroupZeroGradient[3] = 1;
        // A negative discharge counts as not given, so group 1 keeps the 1234.5 of the grid file.
        GroupDischarge[1] = -1.0;
      },
      [](int code) {
        CHILD_EXPECT(code == 0);
        CHILD_EXPECT(DischargeGroups[1].Discharge == 1234.5);
        // The setting is a thousandth of the group's unit: 0.5 becomes 500 l/s.
        CHILD_EXPECT(DischargeGroups[2].Discharge == 500.0);
        CHILD_EXPECT(DischargeGroups[3].ZeroGradient == 1);
      });
  EXPECT_CHILD_OK(r) << r.failures;
  const std::string log = ReadFile(d.file("boogie"));
  // Searching for one joined string also checks the order and that no line for group 4 comes
  // between. Group 5 carries ZeroGradient 2, and its line ends without a boundary condition.
  EXPECT_NE(log.find("Group 1, surfaces 3, discharge 1234.500000 l/s Dirichlet boundary condition\n"
                     "Group 2, surfaces 0, discharge 500.000000 l/s Dirichlet boundary condition\n"
                     "Group 3, surfaces 0, discharge 10.000000 l/s zero gradient boundary condition\n"
                     "Group 5, surfaces 0, discharge 20.000000 l/s\n"),
            std::string::npos)
      << log;
}

namespace {

// The smoothing as the set-up runs it, for the expected values.
void Sweeps(std::vector<std::vector<double>>& x, const std::vector<std::vector<int>>& bottom, int i0, int i1, int j0,
            int j1, int n) {
  // The sweep works in place, so a point already uses the new values of its neighbours at i - 1
  // and j - 1. The loop order is therefore part of the expected result and must not be swapped.
  // The arrays need one more entry on each side of the given range.
  for (int s = 0; s < n; ++s)
    for (int i = i0; i <= i1; ++i)
      for (int j = j0; j <= j1; ++j)
        if (!bottom[i][j] && !bottom[i + 1][j] && !bottom[i][j + 1] && !bottom[i + 1][j + 1])
          x[i][j] = 0.25 * (x[i - 1][j] + x[i + 1][j] + x[i][j - 1] + x[i][j + 1]);
}

struct SmoothCase {
  int outblockColumns[2];  // columns of two outblocks on row j = 9 (0 = none)
  bool secondBlock;
  int sweeps;
};

}  // namespace

TEST(UnstrucSetUp, GridPointsWithoutCellsAreSmoothedAsOftenAsOutblockedColumns) {
  SmallGrid g;
  g.ni = 12;
  g.nj = 11;
  g.iFirst = 2;
  g.iLast = 9;
  g.jFirst = 2;
  g.jLast = 7;
  g.cellsPerColumn = 1;
  // The expected sweeps are the sum of the outblock columns, 5 + 3 = 8, though the two ranges
  // overlap. With a second block there are at least 10: no columns give 10, while 5 + 6 give 11
  // and not 21.
  const std::vector<SmoothCase> cases = {
      {{5, 3}, false, 8}, {{0, 0}, false, 0}, {{0, 0}, true, 10}, {{5, 6}, true, 11}};
  for (const auto& c : cases) {
    TempDir d;
    // Columns 4..7 by 3..6 lose their cells: the points i = 4..6, j = 3..5 have
    // no cell in their four columns.
    WriteSetupGrid(d.path, g, [&] {
      // A point (i, j) touches the columns i and i + 1 by j and j + 1, so the emptied range of 4
      // by 4 columns leaves only 3 by 3 points without cells.
      for (int i = 4; i <= 7; ++i)
        for (int j = 3; j <= 6; ++j) GridZ[i][j][0] = 0.0;
      if (c.secondBlock) {
        // The copy keeps the i range of block 1 and is narrowed to the single row j = 9, apart
        // from block 1, which ends at j = 7. Zero for both cell numbers makes it a block without
        // cells.
        Blocks[2] = Blocks[1];
        Blocks[2].JFirst = Blocks[2].JLast = 9;
        Blocks[2].FirstCell = Blocks[2].LastCell = 0;
        NoBlocks = NoBlocksGrid = 2;
      }
    });
    // A block without cells takes its points from `koordina` alone.
    if (c.secondBlock) {
      // Row j = 9 lies between the points j = 8 and j = 9, and its columns 2 to 9 between the
      // points 1 to 9, hence these ranges.
      std::string k;
      for (int i = 1; i <= 9; ++i)
        for (int j = 8; j <= 9; ++j)
          k += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(3.0 * i + 0.25 * j) + " " +
               std::to_string(2.0 * j + 0.125 * i) + " 0 1\n";
      WriteFile(d.file("koordina"), k);
    }
    // The sizes are ni + 2 and nj + 2 of this grid; they must grow with it.
    std::vector<std::vector<double>> x(14, std::vector<double>(13)), y = x;
    std::vector<std::vector<int>> bottom(14, std::vector<int>(13));
    for (int i = 1; i <= 9; ++i)
      for (int j = 1; j <= 7; ++j) {
        x[i][j] = 3.0 * i + 0.25 * j;
        y[i][j] = 2.0 * j + 0.125 * i;
        // Points start at index 1 but columns at 2, so the first row and column of points have no
        // column of their own number.
        bottom[i][j] = i >= 2 && j >= 2 && !(i >= 4 && i <= 7 && j >= 3 && j <= 6);
      }
    // Points without cells keep what they held before the read.
    for (int i = 4; i <= 6; ++i)
      for (int j = 3; j <= 5; ++j) {
        // These values lie off the plane of the other points on purpose. On a plane the mean of
        // the four neighbours is the point itself, and the number of sweeps could not be seen.
        // They must equal the values the reading child sets below.
        x[i][j] = 100.0 + 7.0 * i;
        y[i][j] = 50.0 + 3.0 * j;
      }
    // Only inner points are swept: the block's points run from 1 to 9 and 1 to 7, and the range 3
    // to 8 by 3 to 6 keeps every neighbour inside them.
    Sweeps(x, bottom, 3, 8, 3, 6, c.sweeps);
    Sweeps(y, bottom, 3, 8, 3, 6, c.sweeps);
    ChildResult r = ReadSetupGrid(
        d.path, g,
        [&] {
          int n = 0;
          for (int w : c.outblockColumns)
            if (w > 0) {
              ++n;
              // The range 2 to 1 + w holds w columns: 5 gives i = 2 to 6. Outblocks are numbered
              // from 1.
              Outblocks[n] = Outblock{0, 2, 1 + w, 9, 9, 2, 2};
            }
          NoOutblocks = n;
          for (int i = 4; i <= 6; ++i)
            for (int j = 3; j <= 5; ++j) {
              GridX[i][j] = 100.0 + 7.0 * i;
              GridY[i][j] = 50.0 + 3.0 * j;
            }
        },
        [&](int code) {
          CHILD_EXPECT(code == 0);
          for (int i = 3; i <= 8; ++i)
            for (int j = 3; j <= 6; ++j) {
              CHILD_EXPECT_NEAR(GridX[i][j], x[i][j], 1e-12);
              CHILD_EXPECT_NEAR(GridY[i][j], y[i][j], 1e-12);
            }
          // Column 6 is the end of the first outblock because both cases with outblocks start with
          // 5; a case with another width needs another index here.
          if (c.outblockColumns[0] > 0) CHILD_EXPECT(ColumnMarkGrid[2][9] == 1 && ColumnMarkGrid[6][9] == 1);
        });
    EXPECT_CHILD_OK(r) << c.sweeps << ": " << r.failures;
  }
}

TEST(UnstrucSetUp, OneSweepMovesAPointToTheMeanOfItsNeighbours) {
  SmallGrid g;
  g.cellsPerColumn = 1;
  TempDir d;
  // Point (3, 3) has no cell in columns (3,3), (4,3), (3,4), (4,4).
  WriteSetupGrid(d.path, g, [] { GridZ[3][3][0] = GridZ[4][3][0] = GridZ[3][4][0] = GridZ[4][4][0] = 0.0; });
  ChildResult r = ReadSetupGrid(
      d.path, g,
      [] {
        for (int i = 0; i <= 9; ++i)
          for (int j = 0; j <= 7; ++j) GridX[i][j] = 3.0 * i + 0.25 * j;
        // The point's own old value does not enter the mean, so 1000 must vanish completely after
        // one sweep.
        GridX[3][3] = 1000.0;
        GridX[2][2] = 500.0;
        // One outblocked column: one sweep.
        NoOutblocks = 1;
        Outblocks[1] = Outblock{0, 7, 7, 6, 6, 2, 2};
      },
      [](int code) {
        CHILD_EXPECT(code == 0);
        // The neighbours hold 6.75, 12.75, 9.5 and 10.0; their sum 39 divided by 4 is 9.75.
        CHILD_EXPECT_NEAR(GridX[3][3], 9.75, 1e-12);
        // A point with a cell in one of its columns is rebuilt from the cells.
        CHILD_EXPECT_NEAR(GridX[2][2], 6.5, 1e-12);
      });
  EXPECT_CHILD_OK(r) << r.failures;
}

// Status 0 means the read returned, 252 that the run stopped with an error. An empty logTail
// leaves the log unchecked.
struct RefCase {
  const char* what;
  int refCell, refGroup, refCell2, refGroup2;
  int status;
  std::string logTail;
};

TEST(UnstrucSetUp, ReferenceCellsMustLieInTheirGroups) {
  TempDir d;
  SmallGrid g;
  WriteSetupGrid(d.path, g);
  // This hint follows the message for the first reference cell only; the one for the second cell
  // stands alone and names just G 62.
  const std::string first =
      "This error can be caused by a too low 'to' value the 'Vertical level' \n"
      "part in the input dialog box of the discharge editor, when the unstruc file was made.\n";
  // Group 0 turns the check off: cell 5 passes there but fails with group 1. The rows for the
  // second cell use a valid first cell, so that the error can only come from the second.
  const std::vector<RefCase> cases = {
      // Cell 1 lies in group 1 through Fcell2 of a face whose Fcell1 is 0.
      {"in its group", 1, 1, 0, 0, 0, ""},
      {"no group", 5, 0, 0, 0, 0, ""},
      {"outside its group", 5, 1, 0, 0, 252,
       "Error in G 6 or G 62 data set: Cell number 5 is not in discharge group 1\n" + first},
      {"group without faces", 1, 2, 0, 0, 252,
       "Error in G 6 or G 62 data set: Cell number 1 is not in discharge group 2\n" + first},
      {"group above nine", 1, 10, 0, 0, 252,
       "Error in G 6 or G 62 data set: Cell number 1 is not in discharge group 10\n" + first},
      {"second cell", 1, 1, 7, 1, 252, "Error in G 62 data set: Cell number 7 is not in discharge group 1\n"},
      {"second cell in its group", 1, 1, 3, 1, 0, ""},
  };
  for (const auto& c : cases) {
    ChildResult r = ReadSetupGrid(
        d.path, g,
        [&] {
          RefCell = c.refCell;
          RefDischargeGroup = c.refGroup;
          RefCell2 = c.refCell2;
          RefDischargeGroup2 = c.refGroup2;
        },
        [](int code) { CHILD_EXPECT(code == 0); });
    // The status is compared separately because ok() has to hold for the stopped runs too.
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_TRUE(r.ok()) << c.what << r.failures;
    if (!c.logTail.empty()) {
      EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), c.logTail)) << c.what;
    }
  }
}

// "F 112" 1: the cell list is built anew from the grid after the read, with
// the flow's start values around the build.
TEST(UnstrucSetUp, RebuildOnReading) {
  TempDir d;
  SmallGrid g;
  WriteSetupGrid(d.path, g);
  // The switch is set only for the reading child, so the file itself comes from the ordinary cell
  // list.
  ChildResult r = ReadSetupGrid(d.path, g, [] { RegridOnRead = 1; }, [](int code) { CHILD_EXPECT(code == 0); });
  EXPECT_CHILD_OK(r) << r.failures;
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_NE(log.find("Generating grid with F 64 0 algorithm\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Relaxation: "), std::string::npos) << log;
}

TEST(UnstrucSetUp, MonitoringPointsKeepTheirColumnAndHeight) {
  TempDir d;
  SmallGrid g;
  g.nk = 32;
  // Columns this deep are needed to reach the limit on the level tested below.
  g.cellsPerColumn = 30;
  WriteSetupGrid(d.path, g);
  ChildResult r = ReadSetupGrid(
      d.path, g,
      [&] {
        NoTimeoGroups = 1;
        TimeoGroup& t = TimeoGroups[0];
        t.NoPoints = 6;
        const char letters[6] = {'u', 'k', 'h', 'z', 'm', 'u'};
        // The first two points have a letter and a cell that give a level. The next three have
        // letters that give none, and the last has a fitting letter but cell 0.
        const int cells[6] = {SmallCell(g, 3, 2, 4), SmallCell(g, 4, 3, 26), 7, 9, 2, 0};
        for (int n = 0; n < 6; ++n) {
          t.Letter[n] = letters[n];
          t.Cell[n] = cells[n];
          // -7 marks the entries the read leaves alone.
          t.I[n] = t.J[n] = t.Level[n] = -7;
        }
      },
      [&](int code) {
        CHILD_EXPECT(code == 0);
        const TimeoGroup& t = TimeoGroups[0];
        // The level is one less than the cell's k: 4 gives 3. For the next point 26 would give 25,
        // but the limit holds it at 21.
        CHILD_EXPECT(t.Level[0] == 3);
        // At most 21 steps down.
        CHILD_EXPECT(t.Level[1] == 21);
        for (int n = 2; n < 6; ++n) CHILD_EXPECT(t.Level[n] == -7 && t.I[n] == -7 && t.J[n] == -7);
      });
  EXPECT_CHILD_OK(r) << r.failures;
}

TEST(UnstrucSetUp, WetDryBlockAndCellsAboveTheViewLimit) {
  TempDir d;
  SmallGrid g;
  WriteSetupGrid(d.path, g);
  ChildResult r = ReadSetupGrid(
      d.path, g,
      [] {
        CellActivityMode = 1;
        ViewVariable = 'U';
      },
      [](int code) {
        CHILD_EXPECT(code == 0);
        CHILD_EXPECT(Blocks[1].WetDryBlock == 1);
        CHILD_EXPECT(ViewVariable == 'U');
      });
  EXPECT_CHILD_OK(r) << r.failures;
}

TEST(UnstrucSetUp, NestedAreaMapsTheColumnsOnReading) {
  TempDir d;
  SmallGrid g;
  WriteSetupGrid(d.path, g);
  // Nest 0 is the counter-case: no columns are numbered, yet the point still gets its level.
  for (int nest : {0, 2}) {
    SCOPED_TRACE(nest);
    // ReadSetupGrid is not used here because StressFlag goes in through an argument of the start
    // call that the helper does not pass on.
    ExpectCleanChild(d.path, [&] {
      // Bed columns exist (as with a sediment or stress computation).
      StartEngineForGrid(g, "T grid file test\n", [] { StressFlag = 1; });
      NestI1 = nest;
      NoTimeoGroups = 1;
      TimeoGroups[0].NoPoints = 1;
      TimeoGroups[0].Letter[0] = 'u';
      TimeoGroups[0].Cell[0] = SmallCell(g, 3, 4, 2);
      CHILD_EXPECT(ReadUnstrucFile() == 0);
      CHILD_EXPECT(NoColumns == (nest > 0 ? 12 : 0));
      CHILD_EXPECT(TimeoGroups[0].Level[0] == 1);
      // With the columns mapped, the point also gets its column's indexes.
      if (nest > 0) {
        CHILD_EXPECT(Bcell[1] == 1 && Ccolumn[2] == 1);
        CHILD_EXPECT(TimeoGroups[0].I[0] == 3 && TimeoGroups[0].J[0] == 4);
      }
    });
  }
}

TEST(UnstrucSetUp, WaterLevelEquationClearsTheWaterLevelsOfTheColumns) {
  TempDir d;
  SmallGrid g;
  WriteSetupGrid(d.path, g);
  ExpectCleanChild(d.path, [&] {
    StartEngineForGrid(g, "T grid file test\n", [] {
      StressFlag = 1;
      WaterLevelEquation = 1;
    });
    // The columns are numbered on reading only with a nested area.
    NestI1 = 2;
    // Without this check an empty array would let the fill loop pass without doing anything.
    CHILD_EXPECT(!Bwaterlevel.empty());
    // A value other than zero in every entry shows which ones the read clears.
    for (int c = 0; c < Bwaterlevel.size(); ++c) Bwaterlevel[c] = 5.0;
    CHILD_EXPECT(ReadUnstrucFile() == 0);
    CHILD_EXPECT(NoColumns == 12);
    for (int c = 1; c <= 12; ++c) CHILD_EXPECT(Bwaterlevel[c] == 0.0);
    // The entries just outside columns 1 to 12 must keep their 5.0, which fixes both ends of the
    // cleared range.
    CHILD_EXPECT(Bwaterlevel[0] == 5.0 && Bwaterlevel[13] == 5.0);
  });
}

// The roughness map bedrough and its export bedrough.t.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "files/bedrough.h"
#include "files/small_grid.h"
#include "model/model.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

TEST(Bedrough, BaseRoughnessAndTheColumnsOfTheFile) {
  TempDir d;
  // ni = 8, nj = 6: i = 1 is inside 0 < i < ni, i = 0 and i = 8 are not.
  WriteFile(d.file("bedrough"),
            "B 2 2 0.05\nB 1 5 0.07\nB 0 3 0.5\nB 8 3 0.5\nB 3 6 0.5\nX 4 4 0.09\nB 4 4 0.09\n");
  ExpectCleanChild(d.path, [] {
    SmallGrid g;
    StartEngineForGrid(g);
    BuildSmallCellList(g);
    RoughnessGrid[4][4] = 7.0;
    ReadBedrough();
    const double base = std::pow(26.0 / 50.0, 6.0);
    CHILD_EXPECT_NEAR(Roughness, 0.0197706, 1e-7);
    CHILD_EXPECT(Roughness == base);
    CHILD_EXPECT(RoughnessGrid[2][2] == 0.05 && RoughnessGrid[1][5] == 0.07);
    CHILD_EXPECT(RoughnessGrid[3][3] == base && RoughnessGrid[8][6] == base && RoughnessGrid[3][6] == base);
    // Only i = 2..ni and j = 2..nj are preset.
    CHILD_EXPECT(RoughnessGrid[1][1] == 0.0 && RoughnessGrid[0][3] == 0.0);
    // The line with another letter ends the reading.
    CHILD_EXPECT(RoughnessGrid[4][4] == base);
  });
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), "Have read 2 roughness points from bedrough file\n"));
}

TEST(Bedrough, SmallRoughnessIsRaisedAndAMissingFileChangesNothing) {
  TempDir d;
  WriteFile(d.file("bedrough"), "B 2 2 0.05\n");
  ExpectCleanChild(d.path, [] {
    SmallGrid g;
    StartEngineForGrid(g);
    Roughness = 0.000001;
    ReadBedrough();
    CHILD_EXPECT(Roughness == 1e-5 && RoughnessGrid[3][3] == 1e-5);
    std::filesystem::remove("bedrough");
    Roughness = -2.0;
    RoughnessGrid[3][3] = 4.0;
    ReadBedrough();
    CHILD_EXPECT(Roughness == -2.0 && RoughnessGrid[3][3] == 4.0);
    CHILD_EXPECT(GetMessageText() == "have not used 'bedrough' file ");
  });
}

// A roughness that is not a number ends the run with the file and the line.
TEST(Bedrough, BadNumbersEndTheRun) {
  const struct {
    std::string text;
    std::string reason;
  } cases[] = {
      {"B 2 2 0.05\nB 3 3 nan\n", "Error reading bedrough file, line 2: a number expected, found 'nan'\n"},
      {"B 2 2 0.05\nB 3 3 0.0.5\n", "Error reading bedrough file, line 2: a number expected, found '0.0.5'\n"},
      {"B 2x 2 0.05\n", "Error reading bedrough file, line 1: an integer expected, found '2x'\n"},
  };
  for (const auto& c : cases) {
    TempDir d;
    WriteFile(d.file("bedrough"), c.text);
    const ChildResult r = RunInChild(d.path, [] {
      SmallGrid g;
      StartEngineForGrid(g);
      BuildSmallCellList(g);
      ReadBedrough();
    });
    EXPECT_EQ(r.status, 1) << c.text;
    EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), c.reason)) << ReadFile(d.file("boogie"));
  }
}

namespace {
// The bed columns as the column bookkeeping numbers them, with a roughness
// per column; a rebuild on reading ("F 112") asks for the bed-column arrays.
void StartWithColumns() {
  SmallGrid g;
  StartEngineForGrid(g, "T grid file test\n", [] { RegridOnRead = 1; });
  BuildSmallCellList(g);
  int column = 0;
  for (int i = g.iFirst; i <= g.iLast; ++i)
    for (int j = g.jFirst; j <= g.jLast; ++j) {
      ++column;
      for (int k = 1; k <= g.cellsPerColumn; ++k) Ccolumn[SmallCell(g, i, j, k)] = column;
      Broughness[column] = 0.01 * column;
    }
  Broughness[2] = 1e-10;
}
}  // namespace

TEST(Bedrough, ExportHoldsTheColumnsWithARoughness) {
  TempDir d;
  ExpectCleanChild(d.path, [] {
    StartWithColumns();
    // A last, hydrostatic block ends the visit.
    Blocks[2] = Blocks[1];
    Blocks[2].Type = 1;
    NoBlocks = 2;
    WriteBedroughT();
  });
  const std::string t = ReadFile(d.file("bedrough.t"));
  EXPECT_EQ(LineCount(t), 11);
  EXPECT_EQ(LineOf(t, 1), "B 2 2 0.010000");
  EXPECT_EQ(LineOf(t, 2), "B 2 4 0.030000");
  EXPECT_EQ(LineOf(t, 11), "B 5 4 0.120000");

  // The export copied to bedrough sets the same columns on reading.
  std::filesystem::copy_file(d.file("bedrough.t"), d.file("bedrough"));
  ExpectCleanChild(d.path, [] {
    StartWithColumns();
    ReadBedrough();
    CHILD_EXPECT(RoughnessGrid[2][2] == 0.01 && RoughnessGrid[5][4] == 0.12);
    CHILD_EXPECT(RoughnessGrid[2][3] == Roughness);
  });
}

// Every roughness written reads back as the same double: six decimals where
// they do (the lines stay as they always were), more where they do not.  Six
// decimals made the base roughness of W 1's Strickler coefficient 0.019771,
// and a roughness of 3e-7 0.000000, which the reading took for no roughness
// of the column's own.
TEST(Bedrough, ExportReadsBackExactly) {
  const double kRoughness[] = {0.05, std::pow(26.0 / 50.0, 6.0), 0.0123456789, 3e-7, 1.0 / 3.0, 2.5};
  const std::string kLines[] = {"B 2 2 0.050000", "B 2 3 0.019770609664000006", "B 2 4 0.0123456789",
                                "B 3 2 3e-07", "B 3 3 0.3333333333333333", "B 3 4 2.500000"};
  TempDir d;
  const auto start = [&kRoughness] {
    StartWithColumns();
    for (int column = 1; column <= 6; ++column) Broughness[column] = kRoughness[column - 1];
  };
  ExpectCleanChild(d.path, [&start] {
    start();
    WriteBedroughT();
  });
  const std::string t = ReadFile(d.file("bedrough.t"));
  for (int k = 0; k < 6; ++k) EXPECT_EQ(LineOf(t, k + 1), kLines[k]);

  std::filesystem::copy_file(d.file("bedrough.t"), d.file("bedrough"));
  ExpectCleanChild(d.path, [&start] {
    start();
    ReadBedrough();
    int column = 0;
    for (int i = 2; i <= 5; ++i)
      for (int j = 2; j <= 4; ++j) {
        ++column;
        if (RoughnessGrid[i][j] != Broughness[column])
          ChildFail(__FILE__, __LINE__, "column (" + std::to_string(i) + "," + std::to_string(j) + ") read back as " +
                                            std::to_string(RoughnessGrid[i][j]));
      }
  });
}

TEST(Bedrough, ExportThatCannotBeCreatedReportsAndGoesOn) {
  TempDir d;
  std::filesystem::create_directory(d.file("bedrough.t"));
  ExpectCleanChild(d.path, [] {
    StartWithColumns();
    WriteBedroughT();
    CHILD_EXPECT(GetMessageText() == "cannot open file 'bedrough.t' (Is a directory)");
  });

  TempDir e;
  ExpectCleanChild(e.path, [] {
    SmallGrid g;
    StartEngineForGrid(g);
    CHILD_EXPECT(Broughness.empty());
    WriteBedroughT();
  });
  EXPECT_FALSE(FileExists(e.file("bedrough.t")));
}

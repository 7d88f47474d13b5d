// Grid-point files: koordina and koomin read after a grid file, and the
// copies koomin.bed, koordina.t, koordina.si1, koordina.si2 and kookant.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "files/grid_point_files.h"
#include "files/small_grid.h"
#include "files/unstruc.h"
#include "grid/metric.h"
#include "model/boogie.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

namespace {

void WriteGrid(const std::string& dir, const SmallGrid& g) {
  ExpectCleanChild(dir, [&] {
    StartEngineForGrid(g);
    BuildSmallCellList(g);
    metric();
    CHILD_EXPECT(WriteUnstrucFile() == 1);
  });
}

// Reads the folder's grid file in a child after `settings`; `check` gets the
// reader's code, and the child must end cleanly.
void ReadGrid(const std::string& dir, const std::function<void()>& settings, const std::function<void(int)>& check) {
  ExpectCleanChild(dir, [&] {
    SmallGrid g;
    StartEngineForGrid(g);
    if (settings) settings();
    check(ReadUnstrucFile());
  });
}

std::string Fmt(const char* fmt, int i, int j, double x, double y, double z) {
  char b[200];
  std::snprintf(b, sizeof b, fmt, i, j, x, y, z);
  return b;
}

}  // namespace

TEST(GridPointFiles, KoordinaSetsPointsAndLevelsAndSkipsPointsOffTheGrid) {
  TempDir d;
  SmallGrid g;
  WriteGrid(d.path, g);
  WriteFile(d.file("koordina"),
            "3 3 10.5 11.5 -2.0 4.0\n"
            "10 3 1.0 1.0 1.0 1.0\n"  // i = ni + 2: skipped
            "0 7 -1.0 -2.0 -3.0 5.0\n"
            "9 0 7.0 8.0 -4.0 6.0\n");
  ReadGrid(d.path, nullptr, [](int code) {
    CHILD_EXPECT(code == 0);
    CHILD_EXPECT(GridX[3][3] == 10.5 && GridY[3][3] == 11.5 && GridZ[3][3][1] == -2.0);
    CHILD_EXPECT(GridZ[3][3][3] == 4.0 && GridZ[3][3][4] == 4.0 && GridPointValues[0][3][3] == -2.0);
    CHILD_EXPECT(GridX[0][7] == -1.0 && GridZ[0][7][3] == 5.0);
    CHILD_EXPECT(GridX[9][0] == 7.0 && GridPointValues[0][9][0] == -4.0);
    // No koomin: the non-erodible bed lies 10 m below the bed.
    CHILD_EXPECT(GridPointValues[3][3][3] == -12.0);
    CHILD_EXPECT(GetMessageText() == "have not used 'bedrough' file ");
  });
}

TEST(GridPointFiles, KoordinaTCopiedToKoordinaReadsBackTheSameGrid) {
  TempDir d;
  SmallGrid g;
  WriteGrid(d.path, g);
  std::filesystem::copy_file(d.file("koordina.t"), d.file("koordina"));
  ReadGrid(d.path, nullptr, [](int code) {
    CHILD_EXPECT(code == 0);
    for (int i = 1; i <= 5; ++i)
      for (int j = 1; j <= 4; ++j) {
        CHILD_EXPECT_NEAR(GridX[i][j], 3.0 * i + 0.25 * j, 1e-6);
        CHILD_EXPECT_NEAR(GridZ[i][j][1], -0.5 + 0.01 * i, 1e-6);
        CHILD_EXPECT_NEAR(GridZ[i][j][3], 1.5, 1e-6);
      }
  });
}

TEST(GridPointFiles, KoominPointOffTheGridEndsTheLoading) {
  TempDir d;
  SmallGrid g;
  WriteGrid(d.path, g);
  // Grid point (3, 3): x = 9.75, y = 6.375; the extent is 9.5 m, so the
  // tolerance is 9.5e-7 m.
  const double x = 9.75, y = 6.375;
  struct Case {
    double dx;
    int code;
  };
  for (const Case& c : {Case{1.9e-6, -58}, Case{0.45e-6, 0}, Case{-1.9e-6, -58}}) {
    WriteFile(d.file("koomin"), Fmt("%d %d %.9f %.9f %.3f\n", 3, 3, x + c.dx, y, -5.0));
    const int code = c.code;
    SCOPED_TRACE(c.dx);
    ReadGrid(d.path, nullptr, [code](int got) { CHILD_EXPECT(got == code); });
  }
  WriteFile(d.file("koomin"), "2 2 6.5 4.25 -5.0\n3 3 9.75 6.376 -5.0\n4 4 13.0 8.5 -5.0\n");
  ReadGrid(d.path, nullptr, [](int code) {
    CHILD_EXPECT(code == -58);
    CHILD_EXPECT(GridPointValues[3][2][2] == -5.0);
  });
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")),
                       "Error in koomin file for point (3,3)\n"
                       "X-values: grid: 9.750000, koomin: 9.750000\n"
                       "Y-values: grid: 6.375000, koomin: 6.376000\n"
                       "Error in x or y values in koomin file, line 2: point (3,3) is not where the grid has it\n"));
}

// A line that is not the file's layout of finite numbers is refused with its
// number: a stray word or decimal point would shift every later value by one,
// and a NaN would pass every comparison.
TEST(GridPointFiles, LinesOfAnotherFormAreRefusedWithTheirNumber) {
  struct Case {
    const char* file;
    std::string text;
    int code;
    std::string message;
  };
  const std::string k = "Error reading koordina file, line ", m = "Error reading koomin file, line ";
  const std::string six = ", expected i j x y bed surface", five = ", expected i j x y level";
  const std::string good = "3 3 9.75 6.375 -0.47 1.5\n";
  const Case cases[] = {
      {"koordina", good + "3 4 9.75 6.375 0.0. 1.5\n", -59, k + "2: '0.0.' is not a number" + six},
      {"koordina", good + "\n3 4 9.75 6.375 nan 1.5\n", -59, k + "3: 'nan' is not a finite number" + six},
      {"koordina", good + "3 4 9.75 6.375 -0.47 inf\n", -59, k + "2: 'inf' is not a finite number" + six},
      {"koordina", "3 3 9.75 6.375 5o.0 1.5\n", -59, k + "1: '5o.0' is not a number" + six},
      {"koordina", "3x3 9.75 6.375 -0.47 1.5\n", -59, k + "1: '3x3' is not a number" + six},
      {"koordina", "i j x y bed surface\n" + good, -59, k + "1: 'i' is not a number" + six},
      {"koordina", good + "4 4 1.0 2.0\n5 5 1.0 2.0 3.0 4.0\n", -59, k + "2: 4 values" + six},
      {"koordina", good + "4 4 1.0 2.0 3.0 4.0 5.0\n", -59, k + "2: more than 6 values" + six},
      {"koordina", good + "4 4 1.0 2.0 3.0", -59, k + "2: 5 values" + six},
      {"koomin", "3 3 9.75 6.375 -5.0 1.0\n", -58, m + "1: more than 5 values" + five},
      {"koomin", "3 3 9.75 6.375 nan\n", -58, m + "1: 'nan' is not a finite number" + five},
      {"koomin", "3 3 9.75 6.375\n", -58, m + "1: 4 values" + five},
  };
  for (const Case& c : cases) {
    TempDir d;
    SmallGrid g;
    WriteGrid(d.path, g);
    WriteFile(d.file(c.file), c.text);
    const int code = c.code;
    const std::string message = c.message;
    SCOPED_TRACE(message);
    ReadGrid(d.path, nullptr, [code, message](int got) {
      CHILD_EXPECT(got == code);
      CHILD_EXPECT_TEXT(GetMessageText(), message);
      CHILD_EXPECT_TEXT(LastLogLine(), message);
    });
  }
}

TEST(GridPointFiles, KoominAboveTheBedIsLoweredUnlessF249) {
  TempDir d;
  SmallGrid g;
  WriteGrid(d.path, g);
  // Bed at (3, 3): -0.47.
  WriteFile(d.file("koomin"), "3 3 9.75 6.375 -0.27\n0 0 0.0 0.0 -9.0\n12 3 0.0 0.0 1.0\n");
  ReadGrid(d.path, nullptr, [](int code) {
    CHILD_EXPECT(code == 0);
    CHILD_EXPECT_NEAR(GridPointValues[3][3][3], -0.47, 1e-12);
  });
  std::string log = ReadFile(d.file("boogie"));
  EXPECT_NE(log.find("Warning, koomin levels above koordina levels at grid line intersection (3,3).\n"
                     "Lowering koomin level from -0.270000 m. to -0.470000 m. at this point.\n"),
            std::string::npos);

  ReadGrid(
      d.path,
      [] { F249Option = 1; },
      [](int code) {
        CHILD_EXPECT(code == 0);
        CHILD_EXPECT_NEAR(GridPointValues[3][3][3], -0.27, 1e-12);
      });
  log = ReadFile(d.file("boogie"));
  EXPECT_NE(log.find("(3,3).\n"), std::string::npos);
  EXPECT_EQ(log.find("Lowering"), std::string::npos);
}

TEST(GridPointFiles, KoominPlaneFiveWithCellActivity) {
  TempDir d;
  SmallGrid g;
  WriteGrid(d.path, g);
  WriteFile(d.file("koomin"), "3 3 9.75 6.375 -1.0\n");
  ExpectCleanChild(d.path, [] {
    SmallGrid g;
    StartEngineForGrid(g, "T grid file test\nF 236 1 0.1 0.0 0.0\n");
    CHILD_EXPECT(CellActivityMode == 1);
    CHILD_EXPECT(ReadUnstrucFile() == 0);
    CHILD_EXPECT_NEAR(GridPointValues[5][3][3], -0.9, 1e-12);
  });
}

TEST(GridPointFiles, MissingKoominFromF41OrF42) {
  TempDir d;
  SmallGrid g;
  WriteGrid(d.path, g);
  struct Case {
    int mode;
    double expected;  // at (3, 3), bed -0.47
  };
  for (const Case& c : {Case{41, -2.97}, Case{42, 95.0}, Case{0, -10.47}}) {
    const Case k = c;
    SCOPED_TRACE(c.mode);
    ReadGrid(
        d.path,
        [k] {
          InitLevelMode = k.mode;
          InitLevelDepth = 2.5;
          InitLevel = 95.0;
        },
        [k](int code) {
          CHILD_EXPECT(code == 0);
          CHILD_EXPECT_NEAR(GridPointValues[3][3][3], k.expected, 1e-12);
          CHILD_EXPECT_NEAR(GridPointValues[3][1][1], k.mode == 42 ? 95.0 : GridZ[1][1][1] - (k.mode == 41 ? 2.5 : 10.0),
                            1e-12);
        });
  }
}

TEST(GridPointFiles, CopiesOfTheGridPoints) {
  TempDir d;
  ExpectCleanChild(d.path, [] {
    SmallGrid g;
    g.ni = 7;
    g.nj = 14;
    StartEngineForGrid(g);
    // Three blocks of 4 x 3 columns, as the grid editor lays them out.
    for (int b = 1; b <= 3; ++b) {
      FixtureBlock fb;
      fb.block = b;
      fb.iFirst = 2;
      fb.iLast = 5;
      fb.jFirst = 2 + 4 * (b - 1);
      fb.jLast = fb.jFirst + 2;
      FillFixtureBlock(fb, [b](int i, int j) { return FixturePoint{1.0 * i, 1.0 * j, -0.25 * b, 2.0}; });
    }
    CHILD_EXPECT(WriteUnstrucFile() == 1);
  });
  const std::string bed = ReadFile(d.file("koomin.bed"));
  EXPECT_EQ(LineCount(bed), 6 * 13);
  EXPECT_EQ(LineOf(bed, 1), "1 1 1.000000 1.000000 -0.250000");
  const std::string t = ReadFile(d.file("koordina.t"));
  EXPECT_EQ(LineCount(t), 6 * 13);
  EXPECT_EQ(LineOf(t, 13 + 2), "2 2 2.000000 2.000000 -0.250000 2.000000");
  const std::string si1 = ReadFile(d.file("koordina.si1"));
  EXPECT_EQ(LineCount(si1), 5 * 4);
  EXPECT_EQ(LineOf(si1, 1), "1 1 1.000000 1.000000 -0.250000");
  EXPECT_EQ(LineOf(si1, 20), "5 4 5.000000 4.000000 -0.250000");
  // Block 2 (j = 5..8) with j counted from the end of block 1 (JLast 4).
  const std::string si2 = ReadFile(d.file("koordina.si2"));
  EXPECT_EQ(LineCount(si2), 5 * 4);
  EXPECT_EQ(LineOf(si2, 1), "1 1 1.000000 5.000000 -0.500000");
  EXPECT_EQ(LineOf(si2, 4), "1 4 1.000000 8.000000 -0.500000");
  // The edge of block 1: 20 points less the 3 x 2 inner ones.
  const std::string edge = ReadFile(d.file("kookant"));
  EXPECT_EQ(LineCount(edge), 14);
  EXPECT_EQ(LineOf(edge, 5), "2 1 2.000000 1.000000 -0.250000 2.000000");
  EXPECT_EQ(LineOf(edge, 6), "2 4 2.000000 4.000000 -0.250000 2.000000");
}

TEST(GridPointFiles, OneBlockWritesNoSecondCopyAndAFailedCopyStopsTheRest) {
  TempDir d;
  std::filesystem::create_directory(d.file("koordina.si1"));
  ExpectCleanChild(d.path, [] {
    SmallGrid g;
    StartEngineForGrid(g);
    BuildSmallCellList(g);
    // The grid file is written; the stop at its companions is the caller's
    // refusal (letter H), named in the status text.
    CHILD_EXPECT(WriteUnstrucFile() == -3);
    CHILD_EXPECT(GetMessageText() == "cannot open file 'koordina.si1' (Is a directory)");
  });
  EXPECT_TRUE(FileExists(d.file("koordina.t")));
  EXPECT_FALSE(FileExists(d.file("kookant")));
  EXPECT_FALSE(FileExists(d.file("koordina.si2")));

  TempDir e;
  std::filesystem::create_directory(e.file("koomin.bed"));
  ExpectCleanChild(e.path, [] {
    SmallGrid g;
    StartEngineForGrid(g);
    BuildSmallCellList(g);
    CHILD_EXPECT(WriteUnstrucFile() == -3);
    CHILD_EXPECT(GetMessageText() == "have not written 'koomin' file (Is a directory)");
  });
  EXPECT_TRUE(FileExists(e.file("unstruc")));
  EXPECT_FALSE(FileExists(e.file("koordina.t")));

  TempDir f;
  std::filesystem::create_directory(f.file("koordina.t"));
  ExpectCleanChild(f.path, [] {
    SmallGrid g;
    StartEngineForGrid(g);
    BuildSmallCellList(g);
    CHILD_EXPECT(WriteUnstrucFile() == -3);
    CHILD_EXPECT(GetMessageText() == "have not written 'koordina.t' file (Is a directory)");
  });
  EXPECT_FALSE(FileExists(f.file("koordina.si1")));
}

// `koordina` is the only source of the grid points of a block without cells
// (a new case such as the trench); a block with cells takes them from its
// cells.  A missing or cut file is refused when letter U reads it, before a
// cell is built or the flow computed; before, the cells were built on the
// grid indexes (a diverged flow, or exit 255 "zero volume").  The channel's
// grid file has cells: without `koordina` it runs as with it.
TEST(GridPointFiles, MissingOrCutKoordinaIsRefused) {
  const std::string trench = std::string(TELVO2_SOURCE_DIR) + "/examples/trench/";
  const std::string koordina = ReadFile(trench + "koordina");
  ASSERT_EQ(LineCount(koordina), 804);  // points i 1..201, j 1..4 of block 1
  const std::string expected = ", expected i j x y bed surface";
  const struct {
    const char* what;
    bool trench;
    std::string koordina;  // "-": no file
    std::string reason;    // "": the run goes on
  } cases[] = {
      {"missing", true, "-",
       "Error reading koordina file: cannot open file 'koordina' (No such file or directory), expected the grid "
       "points of block 1, which has no cells"},
      {"cut at half", true, FirstLines(koordina, 402),
       "Error reading koordina file, line 402: the file ends without the point (101,3) of block 1" + expected},
      {"cut inside a line", true, FirstLines(koordina, 402) + "101 3 10.000000",
       "Error reading koordina file, line 403: 3 values" + expected},
      {"missing, cells under every point", false, "-", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    if (c.trench) {
      std::string control = ReadFile(trench + "control.flow");
      control.replace(control.find("K 1 5000 "), 9, "K 1 3 ");
      WriteFile(d.file("control"), control);
      for (const char* f : {"unstruc", "cyclic"}) WriteFile(d.file(f), ReadFile(trench + f));
    } else {
      CopyChannel(d.path, "UYHWM", "K 1 3 50000\n");
      std::remove(d.file("koordina").c_str());
    }
    if (c.koordina != "-") WriteFile(d.file("koordina"), c.koordina);
    const std::string unstruc = ReadFile(d.file("unstruc"));
    const EngineRun r = RunEngine(d.path);
    if (c.reason.empty()) {
      EXPECT_EQ(r.status, 0) << r.out;
      EXPECT_TRUE(FileExists(d.file("result")));
      continue;
    }
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(r.out, c.reason + "\n");
    EXPECT_EQ(LastLine(ReadFile(d.file("boogie"))), c.reason);
    EXPECT_EQ(ReadFile(d.file("unstruc")), unstruc);
    EXPECT_FALSE(FileExists(d.file("result")));
  }
}

// The fixed-level rule ("F 64" 0, the default) moves each bed onto the "G 3"
// level at or below it and flattens each column onto its lowest corner: a
// bed that `koordina` raises at one point of the channel is gone from the
// cells and from koordina.t.  That is the method's; `boogie` now says which
// values of `koordina` the build replaced, where before it said nothing and
// the result was byte for byte that of the plain channel.  A rule that keeps
// the bed ("F 64" 2) replaces nothing, and neither does rule 0 on beds that
// lie on its levels.
TEST(GridPointFiles, BedsThatTheCellRuleReplacesAreNamed) {
  const struct {
    const char* what;
    const char* extra;
    double bed;  // at point (10,3)
    std::string warning;  // "" when none
    const char* kept;     // the bed of (10,3) in koordina.t
  } cases[] = {
      {"a bed raised above the top level", "", 6.0,
       "Warning: the cell rule (F 64 0) replaced the bed of 1 and the surface of 0 of the 306 points of koordina\n"
       "Point (10,3): bed 6.000000 m became 0.000000 m\n",
       "0.000000"},
      {"a bed between two levels", "", 0.55,
       "Warning: the cell rule (F 64 0) replaced the bed of 1 and the surface of 0 of the 306 points of koordina\n"
       "Point (10,3): bed 0.550000 m became 0.000000 m\n",
       "0.000000"},
      {"a rule that keeps the bed", "F 64 2\nF 87 0.0\n", 0.55, "", "0.550000"},
      {"beds on the levels", "", 0.0, "", "0.000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    CopyChannel(d.path, "UYH", c.extra);
    const double bed = c.bed;
    WriteFile(d.file("koordina"), ChannelPointsWithBed([bed](int i, int j, double, double, double z) {
                return i == 10 && j == 3 ? bed : z;
              }));
    const EngineRun r = RunEngine(d.path);
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string log = ReadFile(d.file("boogie"));
    if (c.warning.empty())
      EXPECT_EQ(log.find("Warning: the cell rule"), std::string::npos) << log;
    else
      EXPECT_NE(log.find(c.warning), std::string::npos) << log;
    const std::string t = ReadFile(d.file("koordina.t"));
    EXPECT_NE(t.find("\n10 3 18.000000 4.000000 " + std::string(c.kept) + " "), std::string::npos);
  }
}

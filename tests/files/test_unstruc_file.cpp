// The cell-list grid file: writing, reading back, the older layouts, the
// bottom-cell grid and the refusals of counts and numbers that do not fit.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "files/small_grid.h"
#include "files/unstruc.h"
#include "grid/interpolate_boundary.h"
#include "grid/metric.h"
#include "model/boogie.h"
#include "model/memory_limit.h"
#include "model/model.h"
#include "runctl/compute_threads.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/shell_run.h"
#include "support/table_parts.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Line numbers of the small grid's file (4 x 3 columns of 2 cells).
constexpr int kPoints = 192, kCells = 24, kFaces = 144;
constexpr int kUnstrucFileFirstCellLine = 2 + kPoints;
constexpr int kFirstFaceLine = kUnstrucFileFirstCellLine + kCells;
constexpr int kUnstrucFileBlockLine = kFirstFaceLine + kFaces;
constexpr int kConnectionLine = kUnstrucFileBlockLine + 1;
constexpr int kPairLine = kConnectionLine + 1;
constexpr int kGroup1Line = kPairLine + 2;
constexpr int kGroup2Line = kGroup1Line + 4;
constexpr int kFirstSourceLine = kGroup2Line + 2 * 8;
constexpr int kFirstGridLine = kFirstSourceLine + 10;
constexpr int kNestLine = kFirstGridLine + 9;

void WriteSmallGridFile() {
  SmallGrid g;
  StartEngineForGrid(g);
  BuildSmallCellList(g);
  AddCompanions();
  // The geometry completes the nested elements; reading runs it again.
  metric();
  CHILD_EXPECT(WriteUnstrucFile() == 1);
}

// The file of the small grid, as WriteUnstrucFile writes it.
std::string SmallUnstrucFile() {
  TempDir d;
  ExpectCleanChild(d.path, WriteSmallGridFile);
  return ReadFile(d.file("unstruc"));
}

// Reads the folder's grid file into a cleared state and writes it again: the
// file must then read `expected`.
void ExpectRewrittenAs(const TempDir& d, const std::string& expected) {
  ExpectCleanChild(d.path, [] {
    SmallGrid g;
    StartEngineForGrid(g);
    ClearGridFileState();
    CHILD_EXPECT(ReadUnstrucFile() == 0);
    CHILD_EXPECT(WriteUnstrucFile() == 1);
  });
  EXPECT_TRUE(ReadFile(d.file("unstruc")) == expected);
}

// The small grid's file in the older layout: seven header values, group
// lines without the polyline count and without the polyline.
std::string OlderLayout(const std::string& a) {
  std::string old = ReplaceLine(a, 1, "192 24 144 1 1 2 2");
  old = ReplaceLine(old, kGroup1Line, "1 0 2 1 151 3 1234.500000 0.750000");
  for (int k = 2; k <= 9; ++k) {
    const int line = kGroup2Line + 2 * (k - 2);
    std::string l = LineOf(old, line);
    // "i z c f t n m q c" -> drop m
    std::vector<std::string> v;
    size_t at = 0;
    while (at < l.size()) {
      size_t sp = l.find(' ', at);
      if (sp == std::string::npos) sp = l.size();
      v.push_back(l.substr(at, sp - at));
      at = sp + 1;
    }
    old = ReplaceLine(old, line, v[0] + " " + v[1] + " " + v[2] + " " + v[3] + " " + v[4] + " " + v[5] + " " + v[7] +
                                     " " + v[8]);
  }
  old = ReplaceLine(old, kGroup1Line + 2, "");
  return ReplaceLine(old, kGroup1Line + 3, "");
}

bool CellListEmpty() {
  return NoPoints == 0 && NoCells == 0 && NoSurfaces == 0 && NoBlocks == 0 && NoConnections == 0 &&
         NoConnSurfaces == 0 && NoNestEntries == 0 && NoCellsSaved == 0 && NoSurfacesGrid == 0 &&
         NoBlocksGrid == 0 && NoConnectionsGrid == 0 && NoConnSurfacesGrid == 0;
}

}  // namespace

TEST(UnstrucFile, WrittenFileReadsBackToTheSameCellList) {
  const std::string a = SmallUnstrucFile();
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(LineOf(a, 1), "1 24 144 1 1 2 2 192");
  EXPECT_EQ(LineOf(a, kUnstrucFileFirstCellLine), "1 2 3 4 5 6 7 8 1 2 3 4 5 6 0 7 3 0 0 2 ");
  EXPECT_EQ(LineOf(a, kFirstFaceLine), "1 5 6 2 0 1 ");
  EXPECT_EQ(LineOf(a, kUnstrucFileBlockLine), "2 5 2 4 0 1 3 1 0 1 1 24 1 144 1 192 0 1.250000 -0.750000");
  EXPECT_EQ(LineOf(a, kGroup1Line), "1 0 2 1 151 3 2 1234.500000 0.750000");
  EXPECT_EQ(LineOf(a, kGroup1Line + 2), "3.500000 4.250000");
  EXPECT_EQ(LineOf(a, kFirstSourceLine + 3), "1 2 0.500000 2 4 ");
  EXPECT_EQ(LineOf(a, kFirstGridLine + 1), " 0 1 3 5 0 0 0");
  EXPECT_EQ(LineOf(a, kNestLine), "11 21 1 1 0.125000");
  EXPECT_EQ(LineCount(a), kNestLine + 9);

  TempDir d;
  WriteFile(d.file("unstruc"), a);
  ExpectCleanChild(d.path, [] {
    SmallGrid g;
    StartEngineForGrid(g);
    BuildSmallCellList(g);
    // Grid points and levels must come back from the cells.
    GridX.zero();
    GridY.zero();
    GridZ.zero();
    GridPointValues.zero();
    ClearGridFileState();
    CHILD_EXPECT(ReadUnstrucFile() == 0);
    CHILD_EXPECT(NoPoints == kPoints && NoCells == kCells && NoSurfaces == kFaces && NoBlocks == 1);
    CHILD_EXPECT(NoCellsSaved == kCells && NoSurfacesGrid == kFaces && NoBlocksGrid == 1);
    CHILD_EXPECT(NoConnections == 1 && NoConnectionsGrid == 1 && NoConnSurfaces == 2 && NoConnSurfacesGrid == 2);
    CHILD_EXPECT(NoNestEntries == 2);
    CHILD_EXPECT(Blocks[1].Active == 1);
    // The last status text is that of the missing roughness map.
    CHILD_EXPECT(GetMessageText() == "have not used 'bedrough' file ");
    for (int i = 1; i <= 5; ++i)
      for (int j = 1; j <= 4; ++j) {
        CHILD_EXPECT_NEAR(GridX[i][j], 3.0 * i + 0.25 * j, 1e-6);
        CHILD_EXPECT_NEAR(GridY[i][j], 2.0 * j + 0.125 * i, 1e-6);
        CHILD_EXPECT_NEAR(GridZ[i][j][1], -0.5 + 0.01 * i, 1e-6);
        CHILD_EXPECT_NEAR(GridPointValues[0][i][j], -0.5 + 0.01 * i, 1e-6);
        CHILD_EXPECT_NEAR(GridZ[i][j][3], 1.5, 1e-6);
        CHILD_EXPECT_NEAR(GridZ[i][j][4], 1.5, 1e-6);
      }
    // Extent of the upper corners of the columns with cells.
    CHILD_EXPECT_NEAR(UnstrucExtent.xmin, 6.5, 1e-6);
    CHILD_EXPECT_NEAR(UnstrucExtent.xmax, 16.0, 1e-6);
    CHILD_EXPECT_NEAR(UnstrucExtent.ymin, 4.25, 1e-6);
    CHILD_EXPECT_NEAR(UnstrucExtent.ymax, 8.625, 1e-6);
    CHILD_EXPECT(WriteUnstrucFile() == 1);
  });
  EXPECT_TRUE(ReadFile(d.file("unstruc")) == a);
  // The group has a discharge and a Dirichlet condition; group 4's negative
  // discharge gets no line.
  EXPECT_NE(ReadFile(d.file("boogie")).find("Group 1, surfaces 3, discharge 1234.500000 l/s Dirichlet boundary condition\n"),
            std::string::npos);
  EXPECT_EQ(ReadFile(d.file("boogie")).find("Group 4"), std::string::npos);
}

TEST(UnstrucFile, SeriesTakesTheNextFreeNumberAndReadsBack) {
  const std::string a = SmallUnstrucFile();
  TempDir d;
  WriteFile(d.file("unstruc.0"), "x\n");
  // A FIFO of the name is taken and never opened (the alarm ends a child
  // that waits for its writer).
  ASSERT_EQ(mkfifo(d.file("unstruc.1").c_str(), 0644), 0);
  ExpectCleanChild(d.path, [] {
    ChildAlarm(120);
    SmallGrid g;
    StartEngineForGrid(g);
    BuildSmallCellList(g);
    AddCompanions();
    metric();
    Iter = 7;
    OutputInterval[1] = 0;  // the default: every call writes
    WriteUnstrucSeries();
  });
  ASSERT_TRUE(FileExists(d.file("unstruc.2")));
  EXPECT_FALSE(FileExists(d.file("unstruc.3")));
  const std::string s = ReadFile(d.file("unstruc.2"));
  EXPECT_EQ(LineOf(s, kFirstGridLine + 1), "0 1 3 5 0 0 0 ");
  // No companion files and no status text from the series.
  EXPECT_FALSE(FileExists(d.file("koordina.t")));

  WriteFile(d.file("unstruc"), s);
  ExpectRewrittenAs(d, a);
}

TEST(UnstrucFile, SeriesWritesAtMultiplesOfTheFirstF101Value) {
  ExpectCleanChild([] {
    SmallGrid g;
    StartEngineForGrid(g);
    OutputInterval[1] = 3;
    Iter = 4;
    WriteUnstrucSeries();
    CHILD_EXPECT(!FileExists("unstruc.0"));
    Iter = 6;
    WriteUnstrucSeries();
    CHILD_EXPECT(FileExists("unstruc.0"));
    CHILD_EXPECT(!FileExists("unstruc.1"));
  });
}

TEST(UnstrucFile, CrlfFileReadsTheSame) {
  const std::string a = SmallUnstrucFile();
  std::string crlf;
  for (char c : a) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  TempDir d;
  WriteFile(d.file("unstruc"), crlf);
  ExpectRewrittenAs(d, a);
}

TEST(UnstrucFile, OlderLayoutWithPointCountFirst) {
  const std::string a = SmallUnstrucFile();
  const std::string old = OlderLayout(a);
  TempDir d;
  WriteFile(d.file("unstruc"), old);
  ExpectCleanChild(d.path, [] {
    SmallGrid g;
    StartEngineForGrid(g);
    ClearGridFileState();
    // The older layout keeps a group's polyline as it was.
    DischargeGroups[1].NoPoints = 2;
    DischargeGroups[1].X[0] = DischargeGroups[1].X[1] = 3.5;
    DischargeGroups[1].Y[0] = 4.25;
    DischargeGroups[1].Y[1] = 8.125;
    CHILD_EXPECT(ReadUnstrucFile() == 0);
    CHILD_EXPECT(NoPoints == 192);
    CHILD_EXPECT(WriteUnstrucFile() == 1);
  });
  EXPECT_TRUE(ReadFile(d.file("unstruc")) == a);
}

TEST(UnstrucFile, FirstValuesZeroAndFive) {
  const std::string a = SmallUnstrucFile();
  // 2..10: the current header, but no group records.
  std::string five = ReplaceLine(a, 1, "5 24 144 1 1 2 2 192");
  std::string noGroups;
  for (int l = 1; l <= LineCount(five); ++l)
    if (l < kGroup1Line || l >= kFirstSourceLine) noGroups += LineOf(five, l) + "\n";
  TempDir d;
  WriteFile(d.file("unstruc"), noGroups);
  ExpectCleanChild(d.path, [] {
    SmallGrid g;
    StartEngineForGrid(g);
    ClearGridFileState();
    DischargeGroups[2].Discharge = 77.0;
    CHILD_EXPECT(ReadUnstrucFile() == 0);
    CHILD_EXPECT(NoPoints == 192 && NoCells == 24);
    CHILD_EXPECT(DischargeGroups[2].Discharge == 77.0 && DischargeGroups[1].NoSurfaces == 0);
    CHILD_EXPECT(SurfSources[3].NoCells == 2 && SurfSources[3].Cells[2] == 4);
    CHILD_EXPECT((int)GridZ[3][2][0] == 7 && NoNestEntries == 2 && NestTag[2] == 12);
  });

  // 0: the older layout with no points (and so no cells).
  std::string zero = "0 0 0 0 0 0 0\n";
  for (int k = 1; k <= 9; ++k) zero += "1 0 0 1 151 0 0.000000 0.000000\n\n";
  for (int s = 0; s < 10; ++s) zero += "0 0 0.000000 \n";
  for (int i = 1; i <= 9; ++i) zero += " 0 0 0 0 0 0 0\n";
  WriteFile(d.file("unstruc"), zero);
  ExpectCleanChild(d.path, [] {
    SmallGrid g;
    StartEngineForGrid(g);
    BuildSmallCellList(g);
    CHILD_EXPECT(ReadUnstrucFile() == 0);
    CHILD_EXPECT(CellListEmpty());
    CHILD_EXPECT(GridZ[3][3][0] == 0.0);
  });
}

TEST(UnstrucFile, BottomCellRowsEndingEarly) {
  const std::string a = SmallUnstrucFile();
  TempDir d;
  // Row 2 ends after two entries; row 3 follows on the next line.
  WriteFile(d.file("unstruc"), ReplaceLine(a, kFirstGridLine + 1, " 0 1"));
  ExpectCleanChild(d.path, [] {
    SmallGrid g;
    StartEngineForGrid(g);
    ClearGridFileState();
    CHILD_EXPECT(ReadUnstrucFile() == 0);
    CHILD_EXPECT(GridZ[2][2][0] == 1.0 && GridZ[2][3][0] == 0.0 && GridZ[2][4][0] == 0.0);
    CHILD_EXPECT(GridZ[3][2][0] == 7.0 && GridZ[5][4][0] == 23.0);
  });

  // The file ends after the third entry of row 3, with its line end: the
  // rest of that row and the later rows are 0.  (A header that counts nested
  // elements would be cut short: refused.)
  std::string cut = "1 24 144 1 1 2 0 192\n";
  for (int l = 2; l < kFirstGridLine + 2; ++l) cut += LineOf(a, l) + "\n";
  cut += " 0 7 9\n";
  WriteFile(d.file("unstruc"), cut);
  ExpectCleanChild(d.path, [] {
    SmallGrid g;
    StartEngineForGrid(g);
    BuildSmallCellList(g);
    ClearGridFileState();
    CHILD_EXPECT(ReadUnstrucFile() == 0);
    CHILD_EXPECT(GridZ[2][2][0] == 1.0 && GridZ[3][2][0] == 7.0 && GridZ[3][3][0] == 9.0);
    CHILD_EXPECT(GridZ[3][4][0] == 0.0 && GridZ[4][2][0] == 0.0 && GridZ[5][4][0] == 0.0);
  });
}

// Reads `file` as the grid file over the small grid's cell list: the reader
// gives `code`; a refusal (a code other than 0) leaves the cell list empty and
// has `message` as the status text and the last line of `boogie`.
void ExpectReadOverACellList(const std::string& file, int code, const std::string& message) {
  TempDir d;
  WriteFile(d.file("unstruc"), file);
  ExpectCleanChild(d.path, [code, message] {
    SmallGrid g;
    StartEngineForGrid(g);
    BuildSmallCellList(g);
    CHILD_EXPECT(ReadUnstrucFile() == code);
    if (code == 0) return;
    CHILD_EXPECT(CellListEmpty());
    CHILD_EXPECT(GridZ[2][2][0] == 0.0);
    CHILD_EXPECT_TEXT(GetMessageText(), message);
    CHILD_EXPECT_TEXT(LastLogLine(), message);
  });
}

struct Refusal {
  const char* what;
  int line;
  std::string text;
  int code;
  // The status text, which is also the last line of `boogie`.
  std::string message;
};

// Every refusal names the file, the line and what was expected there.
// A child a case: the table in parts that ctest runs side by side.
class UnstrucFileRefusals : public testing::TestWithParam<int> {};
TEST_P(UnstrucFileRefusals, CountsAndNumbersThatDoNotFitEmptyTheCellList) {
  const std::string a = SmallUnstrucFile();
  const std::string capacity = "Unstructured arrays are too small. Increase with the F 65 data set.";
  const std::string e = "Error reading unstruc file, line ";
  const std::string cellLine = std::to_string(kUnstrucFileFirstCellLine) + ": ";
  const std::string blockLine = std::to_string(kUnstrucFileBlockLine) + ": ";
  const std::vector<Refusal> cases = {
      {"cells at capacity", 1, "1 2000 144 1 1 2 2 192", -5, e + "1: 2000 cells, room for 1999: " + capacity},
      {"points at capacity", 1, "1 24 144 1 1 2 2 12000", -5, e + "1: 12000 points, room for 11999: " + capacity},
      {"faces at capacity", 1, "1 24 8000 1 1 2 2 192", -5, e + "1: 8000 faces, room for 7999: " + capacity},
      {"100 blocks", 1, "1 24 144 100 1 2 2 192", -5, e + "1: 100 blocks, expected 0 to 99"},
      {"201 connections", 1, "1 24 144 1 201 2 2 192", -5, e + "1: 201 connections, expected 0 to 200"},
      {"pairs at capacity", 1, "1 24 144 1 1 50 2 192", -5, e + "1: 50 connecting pairs, room for 49: " + capacity},
      {"nested at capacity", 1, "1 24 144 1 1 2 100 192", -5, e + "1: 100 nested elements, room for 99: " + capacity},
      {"negative count", 1, "1 24 -1 1 1 2 2 192", -5, e + "1: -1 faces, expected 0 or more"},
      {"short header", 1, "1 24 144", -5,
       e + "2: '3.250000' is not a whole number, expected the 8 integers of the header"},
      {"random bytes", 1, "\x7f" "ELF\x02\x01", -5,
       e + "1: '?ELF?\?' is not a number, expected the 8 integers of the header"},
      {"a point coordinate nan", 2, "nan 0.000000 0.000000", -5,
       e + "2: 'nan' is not a finite number, expected x, y and z of point 1"},
      {"a second decimal point", 2, "0.000000 0.0.0000 0.000000", -5,
       e + "2: '0.0.0000' is not a number, expected x, y and z of point 1"},
      {"corner point beyond the points", kUnstrucFileFirstCellLine, "193 2 3 4 5 6 7 8 1 2 3 4 5 6 0 7 3 0 0 2 ", -5,
       e + cellLine + "cell 1: corner point 1 193, expected 1 to 192"},
      {"corner point 0", kUnstrucFileFirstCellLine, "0 2 3 4 5 6 7 8 1 2 3 4 5 6 0 7 3 0 0 2 ", -5,
       e + cellLine + "cell 1: corner point 1 0, expected 1 to 192"},
      {"a number followed by letters", kUnstrucFileFirstCellLine, "1 2 3 4 5 6 7 8 1 2 3 4 5 6 0 7 3 0 0 2x ", -5,
       e + cellLine + "'2x' is not a number, expected the 20 integers of cell 1"},
      {"face beyond the faces", kUnstrucFileFirstCellLine, "1 2 3 4 5 6 7 8 145 2 3 4 5 6 0 7 3 0 0 2 ", -5,
       e + cellLine + "cell 1: south face 145, expected 0 to 144"},
      {"neighbour beyond the cells", kUnstrucFileFirstCellLine, "1 2 3 4 5 6 7 8 1 2 3 4 5 6 0 25 3 0 0 2 ", -5,
       e + cellLine + "cell 1: east neighbour 25, expected 0 to 24"},
      {"negative neighbour", kUnstrucFileFirstCellLine, "1 2 3 4 5 6 7 8 1 2 3 4 5 6 0 7 3 0 -1 2 ", -5,
       e + cellLine + "cell 1: neighbour below -1, expected 0 to 24"},
      {"face point 0", kFirstFaceLine, "0 5 6 2 0 1 ", -5,
       e + std::to_string(kFirstFaceLine) + ": face 1: corner point 0, expected 1 to 192"},
      {"face cell beyond the cells", kFirstFaceLine, "1 5 6 2 0 25 ", -5,
       e + std::to_string(kFirstFaceLine) + ": face 1: cell 25, expected 0 to 24"},
      {"block JLast at nj", kUnstrucFileBlockLine, "2 5 2 6 0 1 3 1 0 1 1 24 1 144 1 192 0 1.250000 -0.750000", -54,
       "Error on 2nd integer, G 1 data set: unstruc line " + std::to_string(kUnstrucFileBlockLine) +
           ", block 1 reaches j = 6, G 1 needs at least 7, not 6"},
      {"block ILast at ni", kUnstrucFileBlockLine, "2 8 2 4 0 1 3 1 0 1 1 24 1 144 1 192 0 1.250000 -0.750000", -55,
       "Error on 1st integer, G 1 data set: unstruc line " + std::to_string(kUnstrucFileBlockLine) +
           ", block 1 reaches i = 8, G 1 needs at least 9, not 8"},
      {"block at ni and nj", kUnstrucFileBlockLine, "2 8 2 6 0 1 3 1 0 1 1 24 1 144 1 192 0 1.250000 -0.750000", -54,
       "Error on 2nd integer, G 1 data set: unstruc line " + std::to_string(kUnstrucFileBlockLine) +
           ", block 1 reaches j = 6, G 1 needs at least 7, not 6"},
      {"block IFirst 0", kUnstrucFileBlockLine, "0 5 2 4 0 1 3 1 0 1 1 24 1 144 1 192 0 1.250000 -0.750000", -5,
       e + blockLine + "block 1 starts at i = 0, j = 2, expected 1 or more"},
      {"block first index above last", kUnstrucFileBlockLine, "5 2 4 2 0 1 3 1 0 1 1 24 1 144 1 192 0 1.250000 -0.750000", -5,
       e + blockLine + "block 1: first index above last (i 5 to 2, j 4 to 2)"},
      {"block cell range", kUnstrucFileBlockLine, "2 5 2 4 0 1 3 1 0 1 1 2000 1 144 1 192 0 1.250000 -0.750000", -5,
       e + blockLine + "block 1: cells 1 to 2000, expected 0 to 1999"},
      {"short last block line", kUnstrucFileBlockLine, "2 5 2 4 0 1 3 1 0 1 1 24 1 144 1 192 0 1.250000 x", -6,
       e + blockLine + "'x' is not a number, expected the 19 values of block 1"},
      {"connection beyond the grid", kConnectionLine, "2 10 4 5", -5,
       e + std::to_string(kConnectionLine) + ": connection 1: i 2 to 10, j 4 to 5, beyond the G 1 grid"},
      {"pair face", kPairLine, "7 145", -5,
       e + std::to_string(kPairLine) + ": connecting pair 1: faces 7 and 145, expected 0 to 144"},
      {"group faces", kGroup1Line, "1 0 2 1 151 1000001 2 1234.500000 0.750000", -5,
       e + std::to_string(kGroup1Line) + ": discharge group 1: 1000001 faces, expected 0 to 1000000"},
      {"group polyline", kGroup1Line, "1 0 2 1 151 3 5001 1234.500000 0.750000", -5,
       e + std::to_string(kGroup1Line) + ": discharge group 1: 5001 points, expected 0 to 5000"},
      {"group discharge nan", kGroup1Line, "1 0 2 1 151 3 2 nan 0.750000", -5,
       e + std::to_string(kGroup1Line) + ": 'nan' is not a finite number, expected the 9 values of discharge group 1"},
      {"group face number", kGroup1Line + 1, "145 2 3 ", -5,
       e + std::to_string(kGroup1Line + 1) + ": discharge group 1: face 145, expected 0 to 144"},
      {"group polyline point inf", kGroup1Line + 2, "3.500000 inf", -5,
       e + std::to_string(kGroup1Line + 2) +
           ": 'inf' is not a finite number, expected x and y of point 1 of discharge group 1"},
      {"source cells", kFirstSourceLine, "0 101 0.000000 ", -5,
       e + std::to_string(kFirstSourceLine) + ": surface source 0: 101 cells, expected 0 to 100"},
      {"source cell number", kFirstSourceLine + 3, "1 2 0.500000 2 25 ", -5,
       e + std::to_string(kFirstSourceLine + 3) + ": surface source 3: cell 25, expected 0 to 24"},
      {"bottom cell", kFirstGridLine + 1, " 0 25 3 5 0 0 0", -5,
       e + std::to_string(kFirstGridLine + 1) + ": column (2,2): bottom cell 25, expected 0 to 24"},
      {"bottom cell not a number", kFirstGridLine + 1, " 0 1 3 5. 0 0 0", -5,
       e + std::to_string(kFirstGridLine + 1) + ": '5.' is not a whole number, expected the bottom cell of column (2,4)"},
      {"nested cell", kNestLine, "11 21 25 1 0.125000", -5,
       e + std::to_string(kNestLine) + ": nested element 1: face 21, cell 25 or block 1 beyond the file's counts"},
      {"nested block", kNestLine, "11 21 1 2 0.125000", -5,
       e + std::to_string(kNestLine) + ": nested element 1: face 21, cell 1 or block 2 beyond the file's counts"},
      {"donor cell", kNestLine + 1, "25 0.000000 -0.000000 0.500000 1.000000", -5,
       e + std::to_string(kNestLine + 1) + ": nested element 1: donor cell 25, expected 0 to 24"},
  };
  size_t row = 0;
  for (const auto& c : cases) {
    if (!InPart(row++, GetParam(), 4)) continue;
    SCOPED_TRACE(c.what);
    ExpectReadOverACellList(ReplaceLine(a, c.line, c.text), c.code, c.message);
  }
}
INSTANTIATE_TEST_SUITE_P(UnstrucFile, UnstrucFileRefusals, testing::Range(0, 4));

// A file cut short anywhere before its bottom-cell grid is refused at its
// end; so is one cut inside the grid when the header counts nested elements.
TEST(UnstrucFile, FileCutShortIsRefusedWithItsLastLine) {
  const std::string a = SmallUnstrucFile();
  struct Cut {
    int lines;
    std::string message;
  };
  const std::string e = "Error reading unstruc file, line ";
  const Cut cuts[] = {
      {kUnstrucFileFirstCellLine + 4, e + std::to_string(kUnstrucFileFirstCellLine + 4) + ": the file ends, expected the 20 integers of cell 6"},
      {kFirstFaceLine - 1, e + std::to_string(kFirstFaceLine - 1) + ": the file ends, expected the 6 integers of face 1"},
      {kGroup2Line, e + std::to_string(kGroup2Line) + ": the file ends, expected the 9 values of discharge group 3"},
      {kFirstSourceLine + 8, e + std::to_string(kFirstSourceLine + 8) +
                                 ": the file ends, expected component, cells and discharge of surface source 9"},
      {kFirstSourceLine + 9, e + std::to_string(kFirstSourceLine + 9) +
                                 ": the file ends, expected the 5 values of nested element 1"},
      {kNestLine, e + std::to_string(kNestLine) + ": the file ends, expected donor 1 of nested element 1"},
  };
  for (const Cut& c : cuts) {
    TempDir d;
    WriteFile(d.file("unstruc"), FirstLines(a, c.lines));
    const std::string message = c.message;
    SCOPED_TRACE(message);
    ExpectCleanChild(d.path, [message] {
      SmallGrid g;
      StartEngineForGrid(g);
      CHILD_EXPECT(ReadUnstrucFile() == -5);
      CHILD_EXPECT(CellListEmpty());
      CHILD_EXPECT_TEXT(GetMessageText(), message);
      CHILD_EXPECT_TEXT(LastLogLine(), message);
    });
  }
}

// What follows the last record: a second grid ("cat unstruc unstruc"), a
// note or a tail of NUL bytes would be dropped without a word, and letter H
// would write the file without it; a last line without its end of a file
// with cells may have been cut, perhaps inside its last number.  Blank lines
// are white space.
TEST(UnstrucFile, TextAfterTheLastRecordAndACutLastLineAreRefused) {
  const std::string a = SmallUnstrucFile();
  const int last = LineCount(a);
  const std::string e = "Error reading unstruc file, line ";
  const std::string cut = ": the file ends inside the last line; if that line is whole and was saved without its "
                          "line end, add one";
  // Without nested elements the file may end after its sources.
  const std::string withoutNested = FirstLines(ReplaceLine(a, 1, "1 24 144 1 1 2 0 192"), kFirstGridLine - 1);
  struct Tail {
    const char* what;
    std::string file;
    int code;
    std::string message;
  };
  const Tail tails[] = {
      {"the grid twice", a + a, -5,
       e + std::to_string(last + 1) + ": '1' after the last record, expected the end of the file"},
      {"a note", a + "\n  grid of 12 May\n", -5,
       e + std::to_string(last + 2) + ": 'grid' after the last record, expected the end of the file"},
      {"NUL bytes", a + std::string(100, '\0'), -5,
       e + std::to_string(last + 1) +
           ": '????????????????????????...' after the last record, expected the end of the file"},
      {"the last line end cut", a.substr(0, a.size() - 1), -5, e + std::to_string(last) + cut},
      {"the last number cut", a.substr(0, a.size() - 3), -5, e + std::to_string(last) + cut},
      // The bottom-cell rows after the sources may have been cut away.
      {"cut after the sources", withoutNested.substr(0, withoutNested.size() - 1), -5,
       e + std::to_string(kFirstGridLine - 1) + cut},
      {"blank lines after it", a + "\n \t\n\n", 0, ""},
      // A bottom-cell row of another "G 1" would shift every later entry.
      {"a bottom-cell row too long", ReplaceLine(a, kFirstGridLine + 1, " 0 1 3 5 0 0 0 0"), -5,
       e + std::to_string(kFirstGridLine + 1) +
           ": the bottom-cell row i = 2 holds more than 7 entries, expected 7 (the second G 1 value + 1)"},
  };
  for (const Tail& t : tails) {
    SCOPED_TRACE(t.what);
    ExpectReadOverACellList(t.file, t.code, t.message);
  }
}

namespace {

// A new case's grid file, made by hand: no cells, the small grid's block,
// nine groups (the first with a polyline) and ten surface sources, the last
// line without its line end.
std::string HandMadeFile(const std::string& blockLine, const std::string& tail) {
  std::string f = "1 0 0 1 0 0 0 0\n" + blockLine + "\n1 0 0 1 151 0 2 1000.0 0.0\n\n0.0 1.0\n0.0 3.0\n";
  for (int g = 2; g <= 9; ++g) f += "1 0 0 1 151 0 0 0.0 0.0\n\n";
  for (int s = 0; s < 9; ++s) f += "0 0 0.0\n";
  return f + tail;
}

}  // namespace

// A file made by hand, saved without its last line end (as some editors
// save): in a file without cells every value a cut could shorten there is 0
// or the discharge of a surface source without cells, which no run uses, and
// nothing after it can be lost.  It is read, with a warning in `boogie`.
TEST(UnstrucFile, HandMadeFileWithoutItsLastLineEndIsRead) {
  const std::string block = LineOf(SmallUnstrucFile(), kUnstrucFileBlockLine);
  // The block's grid points, which a file without cells leaves to koordina.
  std::string points;
  for (int i = 1; i <= 8; ++i)
    for (int j = 1; j <= 6; ++j)
      points += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(3 * i) + ".0 " +
                std::to_string(2 * j) + ".0 -0.5 0.5\n";
  struct Tail {
    const char* what;
    std::string tail;
    int lastLine;
    double discharge;  // of surface source 9, the last
  };
  const Tail tails[] = {
      {"a source without cells", "0 0 0.0", 32, 0.0},
      {"a source without cells, on two lines", "0 0\n2.5", 33, 2.5},
      {"a blank after it", "0 0 0.0 ", 32, 0.0},
      {"a source with its cells", "0 2 0.5 0 0", 32, 0.5},
      {"a bottom-cell row", "0 0 0.0\n 0 0 0\n 0 0", 34, 0.0},
  };
  for (const Tail& t : tails) {
    SCOPED_TRACE(t.what);
    TempDir d;
    WriteFile(d.file("unstruc"), HandMadeFile(block, t.tail));
    WriteFile(d.file("koordina"), points);
    const Tail c = t;
    ExpectCleanChild(d.path, [c] {
      SmallGrid g;
      StartEngineForGrid(g);
      ClearGridFileState();
      // The refusal, when it is one.
      CHILD_EXPECT_TEXT(ReadUnstrucFile() == 0 ? std::string() : GetMessageText(), "");
      CHILD_EXPECT(NoCells == 0 && NoBlocks == 1 && Blocks[1].ILast == 5);
      CHILD_EXPECT(DischargeGroups[1].NoPoints == 2 && DischargeGroups[1].Y[1] == 3.0);
      CHILD_EXPECT(SurfSources[9].Discharge == c.discharge);
      const std::string warning =
          "Warning: unstruc line " + std::to_string(c.lastLine) + " has no line end; read as whole\n";
      const std::string log = ReadFile("boogie");
      const size_t at = log.find("Warning: unstruc");
      CHILD_EXPECT_TEXT(at == std::string::npos ? log : log.substr(at, warning.size()), warning);
    });
  }
}

// The tutorial's first channel, its `unstruc` written as the tutorial writes
// it but without the last line end, run as a shell runs it: the engine reads
// it, builds the cells and writes the groups with their faces.
TEST(UnstrucFile, TheTutorialsFileWithoutItsLastLineEndRuns) {
  TempDir d;
  WriteFile(d.file("control"),
            "T first channel: 40 m long, 4 m wide, 1 m deep, 1 m3/s\n"
            "F 2 UYH\n"
            "G 1 22 4 11 1\n"
            "W 1 50.0 1.0 1.0\n"
            "F 1 Q\n");
  std::string points;
  for (int i = 1; i <= 21; ++i)
    for (int j = 1; j <= 3; ++j)
      points += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(2 * (i - 1)) + ".0 " +
                std::to_string(2 * (j - 1)) + ".0 0.0 1.0\n";
  WriteFile(d.file("koordina"), points);
  std::string unstruc = "1 0 0 1 0 0 0 0\n2 21 2 3 0 1 11 0 0 0 0 0 0 0 0 0 0 0.0 0.0\n";
  unstruc += "1 0 0 1 151 0 2 1000.0 0.0\n\n0.0 1.0\n0.0 3.0\n";
  unstruc += "0 0 0 1 151 0 2 1000.0 0.0\n\n40.0 1.0\n40.0 3.0\n";
  for (int g = 3; g <= 9; ++g) unstruc += "1 0 0 1 151 0 0 0.0 0.0\n\n";
  for (int s = 0; s < 10; ++s) unstruc += "0 0 0.0\n";
  unstruc.pop_back();
  WriteFile(d.file("unstruc"), unstruc);
  const EngineRun r = RunEngine(d.path);
  EXPECT_EQ(r.status, 0) << r.out;
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_NE(log.find("Warning: unstruc line 34 has no line end; read as whole\n"), std::string::npos) << log;
  EXPECT_NE(log.find("NoCells = 400"), std::string::npos) << log;
  const std::string written = ReadFile(d.file("unstruc"));
  EXPECT_NE(written.find("1 0 0 1 151 20 2 1000.000000 0.000000\n"), std::string::npos);
  EXPECT_NE(written.find("0 0 0 1 151 20 2 1000.000000 0.000000\n"), std::string::npos);
}

// A tail of a gigabyte after the last record is refused at its first byte:
// the reader holds what it has read, so the process's memory shows that the
// tail was not read in full.
TEST(UnstrucFile, LongTailIsNotReadInFull) {
  TempDir d;
  WriteFile(d.file("unstruc"), SmallUnstrucFile());
  ASSERT_EQ(truncate(d.file("unstruc").c_str(), (off_t)std::filesystem::file_size(d.file("unstruc")) + (1LL << 30)), 0);
  ExpectCleanChild(d.path, [] {
    SmallGrid g;
    StartEngineForGrid(g);
    MemoryLimitOverride = 8LL << 30;
    struct rusage before;
    getrusage(RUSAGE_SELF, &before);
    CHILD_EXPECT(ReadUnstrucFile() == -5);
    CHILD_EXPECT(EndsWith(GetMessageText(), "after the last record, expected the end of the file"));
    struct rusage after;
    getrusage(RUSAGE_SELF, &after);
    // Kilobytes: far less than the tail's million.
    CHILD_EXPECT(after.ru_maxrss - before.ru_maxrss < 300000);
  });
}

TEST(UnstrucFile, MissingFileAndFewerBlocksThanG25) {
  TempDir d;
  ExpectCleanChild(d.path, [] {
    SmallGrid g;
    StartEngineForGrid(g);
    CHILD_EXPECT(ReadUnstrucFile() == -4);
    CHILD_EXPECT(GetMessageText() ==
                 "Error reading unstruc file: cannot open file 'unstruc' (No such file or directory)");
  });
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")),
                       "Error: can not open unstruc file\n"
                       "Error reading unstruc file: cannot open file 'unstruc' (No such file or directory)\n"));

  WriteFile(d.file("unstruc"), SmallUnstrucFile());
  ChildResult r = RunInChild(d.path, [] {
    SmallGrid g;
    StartEngineForGrid(g);
    NoG25Blocks = 2;
    ReadUnstrucFile();
    CHILD_EXPECT(false);
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), "Error on first integer on G 25 data set in control file\n"));
}

// A group whose highest level lies below nk (3 here) leaves out the top cells
// of its columns: warned, with nk as the advice (the highest level the
// desktop's dialog shows).  A group that reaches nk, or lies above it, takes
// every level up to the surface: no warning.  Group 2, with a negative
// discharge, is never warned.
TEST(UnstrucFile, LowLevelToWarnsInBothLayouts) {
  const std::string a = SmallUnstrucFile();
  const std::string warning = "Warning, low value on TO integer in dialog box for discharge group 1\n";
  const std::string current = "Advice: if you are not sure what you are doing: increase number to at least 3 \n";
  const std::string older =
      "Advice: if you are not sure what you are doing: increase number to at least 3,\n"
      "Regenerate the discharge groups and make a new unstruc file\n\n";
  struct Case {
    bool olderLayout;
    int levelTo;
    std::string advice;  // "": no warning
  };
  const Case cases[] = {
      {false, 2, current}, {false, 3, ""}, {false, 5, ""}, {false, 151, ""},
      {true, 2, older},    {true, 3, ""},  {true, 5, ""},
  };
  for (const auto& c : cases) {
    const std::string to = std::to_string(c.levelTo);
    const std::string file =
        c.olderLayout
            ? ReplaceLine(ReplaceLine(OlderLayout(a), kGroup1Line, "1 0 2 1 " + to + " 3 10.000000 0.750000"),
                          kGroup2Line, "1 0 0 1 2 0 -10.000000 0.000000")
            : ReplaceLine(ReplaceLine(a, kGroup1Line, "1 0 2 1 " + to + " 3 2 10.000000 0.750000"), kGroup2Line,
                          "1 0 0 1 2 0 0 -10.000000 0.000000");
    TempDir d;
    WriteFile(d.file("unstruc"), file);
    SCOPED_TRACE((c.olderLayout ? "older layout, to " : "to ") + to);
    ExpectCleanChild(d.path, [] {
      SmallGrid g;
      StartEngineForGrid(g);
      CHILD_EXPECT(ReadUnstrucFile() == 0);
      CHILD_EXPECT(DischargeGroups[2].Discharge == -10.0 && DischargeGroups[2].LevelTo == 2);
    });
    const std::string log = ReadFile(d.file("boogie"));
    if (c.advice.empty())
      EXPECT_EQ(log.find("low value on TO"), std::string::npos) << log;
    else
      EXPECT_NE(log.find(warning + c.advice), std::string::npos) << log;
    EXPECT_EQ(log.find("discharge group 2"), std::string::npos) << log;
  }
}

TEST(UnstrucFile, WriterNamesAndOpenFailures) {
  TempDir d;
  ExpectCleanChild(d.path, [] {
    SmallGrid g;
    StartEngineForGrid(g);
    DivergenceDump = 2;
    CHILD_EXPECT(WriteUnstrucFile() == 1);
    CHILD_EXPECT(FileExists("unstruc.dbg") && !FileExists("unstruc"));
    CHILD_EXPECT(GetMessageText() == " Have written unstruc file       ");
  });
  // Before any grid was built: zero cells, faces and blocks.
  EXPECT_EQ(LineOf(ReadFile(d.file("unstruc.dbg")), 1), "1 0 0 0 0 0 0 0");

  TempDir e;
  std::filesystem::create_directory(e.file("unstruc"));
  ExpectCleanChild(e.path, [] {
    SmallGrid g;
    StartEngineForGrid(g);
    CHILD_EXPECT(WriteUnstrucFile() == -4);
    CHILD_EXPECT(GetMessageText() == "cannot open file 'unstruc' (Is a directory)");
  });
  EXPECT_FALSE(FileExists(e.file("koomin.bed")));
}

TEST(UnstrucFile, AllocationFailureBeforeReading) {
  TempDir d;
  WriteFile(d.file("unstruc"), "1 0 0 0 0 0 0 0\n");
  ExpectCleanChild(d.path, [] {
    ReadControl("T grid file test\n");
    CHILD_EXPECT(Cvelx.empty());
    ArrayFailCountdown = 0;
    CHILD_EXPECT(ReadUnstrucFile() == -1);
    CHILD_EXPECT(GetMessageText().rfind(" Error in array allocation: the capacities of F 65 ask for ", 0) == 0);
  });
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")),
                       "Error in allocation of arrays. The array size is probably\n"
                       "larger than what is available of memory on your computer\n\n"));
}

// A copy the run was asked for and cannot make ends it, as the result
// files do.
TEST(UnstrucFile, SeriesNameThatCannotBeCreated) {
  TempDir d;
  // unstruc.0 does not open for reading, and cannot be created either.
  std::filesystem::create_directory_symlink(d.file("no/such/folder"), d.file("unstruc.0"));
  const ChildResult r = RunInChild(d.path, [] {
    SmallGrid g;
    StartEngineForGrid(g);
    OutputInterval[1] = 0;
    WriteUnstrucSeries();
  });
  EXPECT_EQ(r.status, 253);
  EXPECT_TRUE(r.ok()) << r.failures;
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), "cannot open file 'unstruc' (No such file or directory)\n"));
  EXPECT_FALSE(FileExists(d.file("unstruc.1")));
}

TEST(UnstrucFile, ViewVariableAboveOneHundredThousandCells) {
  // One unit box repeated as every cell: the counts matter, not the grid.
  for (int cells : {100000, 100001}) {
    std::string f = "1 " + std::to_string(cells) + " 0 0 0 0 0 8\n";
    for (int p = 0; p < 8; ++p)
      f += std::to_string(p & 1 ? 1.0 : 0.0) + " " + std::to_string(p & 2 ? 1.0 : 0.0) + " " +
           std::to_string(p & 4 ? 1.0 : 0.0) + "\n";
    const std::string cell = "1 2 4 3 5 6 8 7 0 0 0 0 0 0 0 0 0 0 0 0 \n";
    f.reserve(f.size() + cells * cell.size() + 2000);
    for (int c = 0; c < cells; ++c) f += cell;
    for (int k = 1; k <= 9; ++k) f += "1 0 0 1 151 0 0 0.000000 0.000000\n\n";
    for (int s = 0; s < 10; ++s) f += "0 0 0.000000 \n";
    TempDir d;
    WriteFile(d.file("unstruc"), f);
    SCOPED_TRACE(cells);
    ExpectCleanChild(d.path, [cells] {
      SmallGrid g;
      StartEngineForGrid(g, "T grid file test\n", [] { MaxCeller = 100010; });
      ViewVariable = 'U';
      CHILD_EXPECT(ReadUnstrucFile() == 0);
      CHILD_EXPECT(NoCells == cells);
      CHILD_EXPECT(ViewVariable == (cells > 100000 ? 'Z' : 'U'));
    });
  }
}

TEST(UnstrucFile, FileCutShortInTheBlockLinesGivesMinusSix) {
  const std::string a = SmallUnstrucFile();
  std::string head;
  for (int l = 1; l < kUnstrucFileBlockLine; ++l) head += LineOf(a, l) + "\n";
  // The record was never filled: its unread fields hold zeros.
  for (const std::string& tail : {std::string("2 5"), std::string("2 5 2 4 0 1 3 1 0 1 1 24"), std::string()}) {
    TempDir d;
    WriteFile(d.file("unstruc"), head + tail);
    SCOPED_TRACE(testing::Message() << "'" << tail << "': ");
    ExpectCleanChild(d.path, [] {
      SmallGrid g;
      StartEngineForGrid(g);
      BuildSmallCellList(g);
      ClearGridFileState();
      CHILD_EXPECT(ReadUnstrucFile() == -6);
      CHILD_EXPECT(CellListEmpty());
    });
  }
}

TEST(UnstrucFile, GridFileTakesTheSavedCountsAndTheSeriesTheLiveOnes) {
  TempDir d;
  ExpectCleanChild(d.path, [] {
    SmallGrid g;
    StartEngineForGrid(g);
    BuildSmallCellList(g);
    AddCompanions();
    metric();
    // Appended after the build, as the multi-level builder and the grid
    // editor do: one cell, two faces, a block, a connection, a pair, eight
    // points; one nested element less.
    NoCells += 1;
    NoSurfaces += 2;
    Blocks[2] = Blocks[1];
    NoBlocks = 2;
    Connections[1] = Connection{3, 3, 2, 4};
    NoConnections = 2;
    ConnSurfaces[3][0] = 1;
    ConnSurfaces[3][1] = 2;
    NoConnSurfaces = 3;
    NoPoints += 8;
    NoNestEntries = 1;
    CHILD_EXPECT(WriteUnstrucFile() == 1);
    Iter = 1;
    OutputInterval[1] = 0;
    WriteUnstrucSeries();
  });
  const std::string grid = ReadFile(d.file("unstruc"));
  const std::string series = ReadFile(d.file("unstruc.0"));
  EXPECT_EQ(LineOf(grid, 1), "1 24 144 1 1 2 1 200");
  EXPECT_EQ(LineOf(series, 1), "1 25 146 2 2 3 1 200");
  // Exactly the records the header counts: the series holds one cell, two
  // faces, a block, a connection and a pair more.
  EXPECT_EQ(LineCount(grid), 1 + 200 + 24 + 144 + 1 + 1 + 2 + 4 + 2 * 8 + 10 + 9 + 5);
  EXPECT_EQ(LineCount(series), LineCount(grid) + 1 + 2 + 1 + 1 + 1);
  // Live block count: the second block has its own copy.
  EXPECT_TRUE(FileExists(d.file("koordina.si2")));
}

TEST(UnstrucFile, ColumnLinkedInARingIsWalkedAtMostOncePerCell) {
  const std::string a = SmallUnstrucFile();
  // Cell 2, the top cell of column (2, 2), names cell 1 as the cell above.
  std::string line = LineOf(a, kUnstrucFileFirstCellLine + 1);
  ASSERT_EQ(line.substr(line.size() - 4), "1 0 ");
  line = line.substr(0, line.size() - 2) + "1 ";
  TempDir d;
  WriteFile(d.file("unstruc"), ReplaceLine(a, kUnstrucFileFirstCellLine + 1, line));
  ExpectCleanChild(d.path, [] {
    // A walk without end would stop the child here.
    ChildAlarm(20);
    SmallGrid g;
    StartEngineForGrid(g);
    CHILD_EXPECT(ReadUnstrucFile() == 0);
    CHILD_EXPECT(Ccellt[2] == 1 && Ccellb[1] == 0);
  });
}

TEST(UnstrucFile, BlockActiveOnlyWhenILastIsAboveTwo) {
  const std::string a = SmallUnstrucFile();
  for (int iLast : {2, 3}) {
    TempDir d;
    WriteFile(d.file("unstruc"), ReplaceLine(a, kUnstrucFileBlockLine,
                                             "2 " + std::to_string(iLast) +
                                                 " 2 4 0 1 3 1 0 1 1 24 1 144 1 192 0 1.250000 -0.750000"));
    SCOPED_TRACE(iLast);
    ExpectCleanChild(d.path, [iLast] {
      SmallGrid g;
      StartEngineForGrid(g);
      ClearGridFileState();
      CHILD_EXPECT(ReadUnstrucFile() == 0);
      CHILD_EXPECT(Blocks[1].ILast == iLast && Blocks[1].Active == (iLast > 2 ? 1 : 0));
    });
  }
}

namespace {

// The number of the first line of `text` that is `line`; 0 when none is.
int NumberOfLine(const std::string& text, const std::string& line) {
  const size_t at = ("\n" + text).find("\n" + line + "\n");
  return at == std::string::npos ? 0 : Count(text.substr(0, at), "\n") + 1;
}

}  // namespace

// A face that a discharge group lists twice takes a second share of the
// group's discharge, a cell listed twice in a surface source a second share
// of the source's.  The run keeps the lists as the file gives them (letter H
// writes them back as read), and letter U tells each repeated face or cell,
// with its count and the line of its second listing, in `boogie` and on
// standard error; 0 names none and is not told.  Before, nothing was said.
TEST(UnstrucFile, RepeatedFacesAndCellsAreToldAndKept) {
  const std::string grid = ReadFile(ChannelCaseDir() + "unstruc");
  // The face lines of group 1 (in, 5 columns of 10 faces) and group 2 (out),
  // and the line of surface source 2 (the sources are numbered from 0, as
  // the desktop numbers them).
  const int group1 = NumberOfLine(grid, "1 0 0 1 151 50 5 5000.000000 0.000000") + 1;
  const int group2 = NumberOfLine(grid, "0 0 0 1 151 50 5 5000.000000 0.000000") + 1;
  const int source3 = group2 + 5 + 7 * 2 + 3;
  ASSERT_GT(group1, 1);
  ASSERT_GT(group2, 1);
  ASSERT_EQ(LineOf(grid, source3), "0 0 0.000000 ");
  const std::string middle = "3660 3656 3652 3648 3644 3640 3636 3632 3628 3623 ";
  ASSERT_NE(LineOf(grid, group1).find(middle), std::string::npos);

  std::vector<std::string> middleTwice;
  for (const char* face : {"3660", "3656", "3652", "3648", "3644", "3640", "3636", "3632", "3628", "3623"})
    middleTwice.push_back("Warning: unstruc line " + std::to_string(group1) + ": discharge group 1 lists face " +
                          face + " 2 times: as listed, it takes 2 shares of the group's discharge");
  const std::string middleListedTwice = ReplaceLine(
      ReplaceLine(grid, group1 - 1, "1 0 0 1 151 60 5 5000.000000 0.000000"), group1, LineOf(grid, group1) + middle);
  // The later listings of group 2 on lines of their own (written back on
  // the group's one line); zeros are no cells.
  const std::string group2Header = "0 0 0 1 151 53 5 5000.000000 0.000000";
  const std::string apart =
      ReplaceLine(ReplaceLine(ReplaceLine(grid, source3, "0 6 0.500000\n17 0 1 17 0 17"), group2 - 1, group2Header),
                  group2, LineOf(grid, group2) + "\n2058 2054\n2058");
  const std::string apartWritten =
      ReplaceLine(ReplaceLine(ReplaceLine(grid, source3, "0 6 0.500000 17 0 1 17 0 17 "), group2 - 1, group2Header),
                  group2, LineOf(grid, group2) + "2058 2054 2058 ");
  const std::string at2 = "Warning: unstruc line " + std::to_string(group2 + 1) + ": ";

  struct Case {
    const char* name;
    std::string file, written;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"the channel as it is", grid, grid, {}},
      {"group 1's middle column listed twice", middleListedTwice, middleListedTwice, middleTwice},
      {"a face three times, and a source's cells",
       apart,
       apartWritten,
       {at2 + "discharge group 2 lists face 2058 3 times: as listed, it takes 3 shares of the group's discharge",
        at2 + "discharge group 2 lists face 2054 2 times: as listed, it takes 2 shares of the group's discharge",
        "Warning: unstruc line " + std::to_string(source3 + 3) +
            ": surface source 2 lists cell 17 3 times: as listed, it takes 3 shares of the source's discharge"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d, aside;
    CopyChannel(d.path, "UH");
    WriteFile(d.file("unstruc"), c.file);
    // The engine started as a shell starts it.
    const ShellRun r = RunKeepingErrors(d.path, QuotedEnginePath(), aside.file("err"));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::string told;
    for (const std::string& w : c.warnings) told += w + "\n";
    EXPECT_EQ(r.err, told);
    const std::string log = ReadFile(d.file("boogie"));
    for (const std::string& w : c.warnings) EXPECT_EQ(Count(log, "\n" + w + "\n"), 1) << w;
    EXPECT_EQ(Count(log, " lists "), (int)c.warnings.size()) << log;
    EXPECT_TRUE(ReadFile(d.file("unstruc")) == c.written);
  }
}

// Letter Y maps group 1 anew from its points, the faces of one column for
// each.  Faces listed twice under points given once are listed once after
// it (the reader has told the file's repeats); a point given twice, as a
// second press of the desktop's Add areas gave it, lists its column's faces
// twice again, and the mapping says so.  Before, the mapping said nothing.
TEST(UnstrucFile, TheMappingOfAGroupTellsAColumnItsPointsGiveTwice) {
  const std::string grid = ReadFile(ChannelCaseDir() + "unstruc");
  const std::string header = "1 0 0 1 151 50 5 5000.000000 0.000000";
  const int group1 = NumberOfLine(grid, header) + 1;
  ASSERT_GT(group1, 1);
  // The faces of the middle column, and the middle point of the five.
  const std::string middle = "3660 3656 3652 3648 3644 3640 3636 3632 3628 3623 ";
  ASSERT_EQ(LineOf(grid, group1 + 3), "0.000000 5.000000");
  const std::string facesTwice = ReplaceLine(ReplaceLine(grid, group1 - 1, "1 0 0 1 151 60 5 5000.000000 0.000000"),
                                             group1, LineOf(grid, group1) + middle);
  const std::string pointTwice =
      ReplaceLine(ReplaceLine(facesTwice, group1 - 1, "1 0 0 1 151 60 6 5000.000000 0.000000"), group1 + 5,
                  LineOf(grid, group1 + 5) + "\n0.000000 5.000000");
  const std::string mapped =
      "Warning: discharge group 1 maps onto 10 faces more than once (face 3660 2 times): points of it lie at one "
      "column, and each listing takes a share of the group's discharge";
  struct Case {
    const char* name;
    std::string file;
    int faces;             // group 1's faces as letter H writes them
    bool told;             // the mapping's warning
  };
  const Case cases[] = {
      {"the channel as it is", grid, 50, false},
      {"faces twice, points once", facesTwice, 50, false},
      {"a point twice", pointTwice, 60, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d, aside;
    CopyChannel(d.path, "UYH");
    WriteFile(d.file("unstruc"), c.file);
    const ShellRun r = RunKeepingErrors(d.path, QuotedEnginePath(), aside.file("err"));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(Count(r.err, mapped + "\n"), c.told ? 1 : 0) << r.err;
    EXPECT_EQ(Count(ReadFile(d.file("boogie")), "\n" + mapped + "\n"), c.told ? 1 : 0);
    const std::string written = ReadFile(d.file("unstruc"));
    EXPECT_EQ(NumberOfLine(written, "1 0 0 1 151 " + std::to_string(c.faces) + " " + (c.told ? "6" : "5") +
                                        " 5000.000000 0.000000"),
              group1 - 1);
  }
}

namespace {

// The channel's control with its run letters, a few outer iterations (the
// checks below need the flow's start, not its end) and `extra` appended.
std::string ShortChannelControl(const std::string& letters, const std::string& extra = "") {
  std::string control = ChannelControl(letters);
  const size_t at = control.find("\nK 1 5000 50000\n");
  if (at != std::string::npos) control.replace(at, 16, "\nK 1 3 50000\n");
  return control + extra;
}

struct UnstrucFileCaseRun {
  ShellRun run;
  std::string log, result, unstruc, koordina;
};

// The engine, started as a shell starts it, on the channel with `grid` as
// its `unstruc`.
UnstrucFileCaseRun RunUnstrucChannel(const std::string& grid, const std::string& control) {
  TempDir d, aside;
  WriteFile(d.file("koordina"), ReadFile(ChannelCaseDir() + "koordina"));
  WriteFile(d.file("unstruc"), grid);
  WriteFile(d.file("control"), control);
  UnstrucFileCaseRun c;
  c.run = RunKeepingErrors(d.path, QuotedEnginePath(), aside.file("err"));
  c.log = ReadFile(d.file("boogie"));
  const std::pair<const char*, std::string*> outputs[] = {
      {"result", &c.result}, {"unstruc", &c.unstruc}, {"koordina.t", &c.koordina}};
  for (const auto& [name, text] : outputs)
    if (FileExists(d.file(name))) *text = ReadFile(d.file(name));
  return c;
}

}  // namespace

// A face listed twice in a group, or in two groups, is told in words that fit
// what the run does with the list.  Letter Y, and the rebuild on reading
// ("F 112" 1), map every group with a discharge and points anew from its
// points: where one of them follows the read before anything uses the list,
// the file's repeats change nothing (`result`, `unstruc` and `koordina.t` as
// without them); where none follows (or only after a letter that uses the
// list), the list is used as read.  A face in two groups is told with both
// groups and both lines, and the computation keeps it in both.  Before, the
// words said "2 shares" under letter Y, and a face in two groups was not
// told.
TEST(UnstrucFile, TheWordsOfAFaceListedTwiceFitWhatTheRunDoes) {
  const std::string grid = ReadFile(ChannelCaseDir() + "unstruc");
  const int group1 = NumberOfLine(grid, "1 0 0 1 151 50 5 5000.000000 0.000000") + 1;
  const int group2 = NumberOfLine(grid, "0 0 0 1 151 50 5 5000.000000 0.000000") + 1;
  ASSERT_GT(group1, 1);
  ASSERT_GT(group2, 1);
  const std::string middle = "3660 3656 3652 3648 3644 3640 3636 3632 3628 3623 ";
  ASSERT_NE(LineOf(grid, group1).find(middle), std::string::npos);
  const std::string repeats = ReplaceLine(ReplaceLine(grid, group1 - 1, "1 0 0 1 151 60 5 5000.000000 0.000000"),
                                          group1, LineOf(grid, group1) + middle);
  // Face 3660 of inflow group 1 also at the end of outflow group 2.
  const std::string twoGroups = ReplaceLine(ReplaceLine(grid, group2 - 1, "0 0 0 1 151 51 5 5000.000000 0.000000"),
                                            group2, LineOf(grid, group2) + "3660 ");
  const auto twice = [&](const std::string& words) {
    std::string told;
    for (const char* face : {"3660", "3656", "3652", "3648", "3644", "3640", "3636", "3632", "3628", "3623"})
      told += "Warning: unstruc line " + std::to_string(group1) + ": discharge group 1 lists face " + face +
              " 2 times: " + words + "\n";
    return told;
  };
  const std::string inTwo = "Warning: unstruc line " + std::to_string(group2) +
                            ": face 3660 of discharge group 2 is also in discharge group 1 (line " +
                            std::to_string(group1) + "): ";
  const std::string mappedByY =
      "letter Y maps the group anew from its points before the listing is used, and a face takes one share for each "
      "point at its column";

  enum class Outputs { Alike, Differ, Unchecked };  // against the run of the file without repeats
  struct Case {
    const char* name;
    std::string file, control, told;
    Outputs outputs;
  };
  const Case cases[] = {
      {"Y maps group 1 anew", repeats, ShortChannelControl("UYHWM"), twice(mappedByY), Outputs::Alike},
      {"no Y: as listed", repeats, ShortChannelControl("UHWM"),
       twice("as listed, it takes 2 shares of the group's discharge"), Outputs::Differ},
      {"H writes the list before Y maps it", repeats, ShortChannelControl("UHY"),
       twice("as listed, it takes 2 shares of the group's discharge until letter Y maps the group anew"),
       Outputs::Unchecked},
      {"X before Y", repeats, ShortChannelControl("UXY"), twice("as listed, it takes 2 shares of the group's discharge"),
       Outputs::Unchecked},
      {"the rebuild on reading", repeats, ShortChannelControl("UH", "F 112 1\n"),
       twice("the rebuild on reading (F 112 1) maps the group anew from its points before the listing is used, and a "
             "face takes one share for each point at its column"),
       Outputs::Unchecked},
      {"a face in two groups", twoGroups, ShortChannelControl("UHWM"), inTwo + "as listed, both groups use it\n",
       Outputs::Differ},
      {"a face in two groups, Y maps both", twoGroups, ShortChannelControl("UYHWM"),
       inTwo + "letter Y maps both groups anew from their points before the listing is used\n", Outputs::Alike},
  };
  std::map<std::string, UnstrucFileCaseRun> plain;  // by control file
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UnstrucFileCaseRun r = RunUnstrucChannel(c.file, c.control);
    ASSERT_EQ(r.run.status, 0) << r.run.out << r.run.err;
    EXPECT_EQ(r.run.err, c.told);
    // The first line told, whole, once in the log (built without a literal
    // before a temporary string, which g++ 12 misjudges).
    std::string first(1, '\n');
    first += LineOf(c.told, 1);
    first += '\n';
    EXPECT_EQ(Count(r.log, first), 1) << r.log;
    if (c.outputs == Outputs::Unchecked) continue;
    if (!plain.count(c.control)) plain[c.control] = RunUnstrucChannel(grid, c.control);
    const UnstrucFileCaseRun& p = plain[c.control];
    ASSERT_EQ(p.run.status, 0) << p.run.out << p.run.err;
    ASSERT_FALSE(p.result.empty());
    if (c.outputs == Outputs::Alike) {
      EXPECT_TRUE(r.result == p.result);
      EXPECT_TRUE(r.unstruc == p.unstruc);
      EXPECT_TRUE(r.koordina == p.koordina);
    } else {
      // Computed as the file lists, and written back so.
      EXPECT_FALSE(r.result == p.result);
      EXPECT_TRUE(r.unstruc == c.file);
    }
  }
}

// The mapping looks at a group once a run: a rebuild within a computation
// maps the same points again and does not tell again, while each run (the
// start guard taken: the initial run, each computation of the desktop) tells
// a point given twice, and points of two groups at one column, anew.
// Before, only the first mapping of the process told, so the desktop's
// second computation said nothing.
TEST(UnstrucFile, TheMappingTellsAtEachRunOfOneProcess) {
  TempDir d;
  const std::string log = ExpectCleanChild(d.path, [] {
    CHILD_EXPECT(LoadChannel());
    // Group 1's middle point given twice; group 2 (the outflow) given a
    // point at group 1's middle column too.
    DischargeGroup& in = DischargeGroups[1];
    DischargeGroup& out = DischargeGroups[2];
    in.X[in.NoPoints] = in.X[2];
    in.Y[in.NoPoints] = in.Y[2];
    ++in.NoPoints;
    out.X[out.NoPoints] = in.X[2];
    out.Y[out.NoPoints] = in.Y[2];
    ++out.NoPoints;
    for (int run = 0; run < 2; ++run) {
      CHILD_EXPECT(TakeComputationGuard());
      InterpolateBoundary();
      InterpolateBoundary();
      ReleaseComputationGuard();
    }
    CHILD_EXPECT(DischargeGroups[1].NoSurfaces == 60);
    CHILD_EXPECT(DischargeGroups[2].NoSurfaces == 60);
  });
  EXPECT_EQ(Count(log,
                  "\nWarning: discharge group 1 maps onto 10 faces more than once (face 3660 2 times): points of it lie "
                  "at one column, and each listing takes a share of the group's discharge\n"),
            2)
      << log;
  EXPECT_EQ(Count(log,
                  "\nWarning: discharge group 2 maps onto 10 faces that discharge group 1 holds too (face 3660 among "
                  "them): both groups use them\n"),
            2)
      << log;
}

// The porosity file: open fractions of each column from the terrain points
// over it, the diagnostics of far points, and the failures.
#include <gtest/gtest.h>

#include <string>

#include "files/porosity_file.h"
#include "model/model.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// A row of `columns` flat unit columns along x at bed 0: columns (2, 2),
// (3, 2), ... with corners at x = i - 1 .. i - 2, y = 0 .. 1.
void UnitColumns(int columns) {
  NoGridLinesI = columns + 1;
  NoGridLinesJ = 2;
  GridX.allocate(columns + 3, 4);
  GridY.allocate(columns + 3, 4);
  GridZ.allocate(columns + 3, 4, 3);
  for (int i = 1; i <= columns + 1; ++i)
    for (int j = 1; j <= 2; ++j) {
      GridX[i][j] = i - 1;
      GridY[i][j] = j - 1;
    }
  PorosityParam1 = PorosityParam2 = 0.8;
}

// Column 1 has four points 0.1, 0.2, 0.5 and 1.0 m above its bed and one on
// its circle; column 2 none before the N; column 3 one 9 m above.
const char* kGeodata =
    "S 0 0 3 1\n"
    "E 0.5 0.5 0.1\n"
    "E 0.5 0.5 0.2\n"
    "E 0.5 0.5 0.5\n"
    "E 0.5 0.5 1.0\n"
    "E 1.0 0.5 5.0\n"
    "E 2.5 0.5 9.0\n"
    "N\n"
    "E 1.5 0.5 3.0\n"
    "Z 0 0 0 \n";

#define EXPECT_TEXT(actual, expected)                                                                 \
  do {                                                                                               \
    const std::string _a = (actual), _e = (expected);                                                \
    if (_a != _e) ChildFail(__FILE__, __LINE__, "got\n" + _a + "expected\n" + _e);                   \
  } while (0)

}  // namespace

TEST(PorosityFile, FractionsFromThePointsOverEachColumn) {
  TempDir d;
  ExpectCleanChild(d.path, [] {
    UnitColumns(3);
    WriteFile("geodata", kGeodata);
    CHILD_EXPECT(MakePorosityFile() == 0);
    EXPECT_TEXT(ReadFile("porosity"),
                    std::string("P 2 2 0.000000 0.330000 0.670000 1.000000 0.000000 0.555556 0.733333 1.000000\n"
                                "P 3 2 0.000000 0.000000 0.000000 0.000000 0.000000 0.200000 0.200000 1.000000\n"
                                "P 4 2 0.000000 2.970000 6.030000 9.000000 0.000000 0.200000 0.200000 1.000000\n"));
    const std::string log = ReadFile("boogie.por");
    CHILD_EXPECT(log.rfind("NoGeo: 6\nNoGeo: 6\ni,j,delz = 4 2 9.000000\n"
                           "ii,xg,yg,zg = 6 2.500000e+00 5.000000e-01 9.000000e+00\n"
                           "dist,radius,konst = 0.000000 0.500000 0.000000\n"
                           "xm,ym,zm = 2.500000 0.500000 0.000000\n",
                           0) == 0);
    CHILD_EXPECT(log.find("dx,dy,dz = ") != std::string::npos);
  });
}

// Points below the bed plane only: the depth stays 0.
TEST(PorosityFile, PointsBelowTheBedGiveNoDepth) {
  TempDir d;
  ExpectCleanChild(d.path, [] {
    UnitColumns(1);
    for (int j = 1; j <= 2; ++j) GridZ[1][j][1] = GridZ[2][j][1] = 2.0;
    WriteFile("geodata", "E 0.5 0.5 1.0\nE 0.4 0.5 1.5\nZ 0 0 0 \n");
    CHILD_EXPECT(MakePorosityFile() == 0);
    EXPECT_TEXT(ReadFile("porosity"),
                    std::string("P 2 2 2.000000 2.000000 2.000000 2.000000 0.000000 0.840000 0.840000 1.000000\n"));
  });
}

TEST(PorosityFile, Failures) {
  // No geodata: nothing else is opened.
  {
    TempDir d;
    ExpectCleanChild(d.path, [] {
      UnitColumns(1);
      CHILD_EXPECT(MakePorosityFile() == -1);
      EXPECT_TEXT(ReadFile("boogie.por"), std::string("Could not open file geodata\n"));
      CHILD_EXPECT(!FileExists("porosity"));
    });
  }
  // A column whose corners span no plane ends the work; the lines before it
  // stay.
  {
    TempDir d;
    ExpectCleanChild(d.path, [] {
      UnitColumns(2);
      for (int j = 1; j <= 2; ++j) GridX[3][j] = GridX[2][j];
      WriteFile("geodata", kGeodata);
      CHILD_EXPECT(MakePorosityFile() == -1);
      CHILD_EXPECT(ReadFile("porosity").rfind("P 2 2 ", 0) == 0);
      CHILD_EXPECT(ReadFile("porosity").find("P 3 2") == std::string::npos);
      const std::string log = ReadFile("boogie.por");
      const std::string end = "Error for i,j=3 2\nError for i,j=3 2\n";
      CHILD_EXPECT(log.size() > end.size() && log.substr(log.size() - end.size()) == end);
    });
  }
}

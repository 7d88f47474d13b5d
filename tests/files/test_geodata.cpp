// The measured terrain points file `geodata`: the held list written back,
// and the porosity maker's reader.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "files/geodata.h"
#include "files/geodata_list.h"
#include "grid/bed_levels.h"
#include "model/boogie.h"
#include "model/model.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

namespace {

void Hold(std::initializer_list<std::array<double, 3>> points) {
  GeoX.allocate(points.size() + 5000), GeoY.allocate(points.size() + 5000), GeoZ.allocate(points.size() + 5000);
  NoGeodata = 0;
  for (const auto& p : points) {
    GeoX[NoGeodata] = p[0], GeoY[NoGeodata] = p[1], GeoZ[NoGeodata] = p[2];
    ++NoGeodata;
  }
  GeodataShown = 1;
}

// The held values of "E 1 2 3" and "E 5 10 15" read with "F 225 2 10" go
// back as they were in the file, and the interpolation reads them back to
// the held values.
TEST(GeodataFile, WrittenBackUnscaledAndReadAgain) {
  TempDir d;
  ExpectCleanChild(d.path, [] {
    StartGridCase("F 225 2 10\n");
    Hold({{12, 14, 16}, {20, 30, 40}});
    GeoWindowFlag = 1;
    GeoWindow[0] = 0, GeoWindow[1] = 0, GeoWindow[2] = 100, GeoWindow[3] = 100;
    CHILD_EXPECT(WriteGeodataFile() == 0);
    CHILD_EXPECT(ReadFile("geodata") ==
                 "S 0.000000 0.000000 100.000000 100.000000\nE 1.000000 2.000000 3.000000\n"
                 "E 5.000000 10.000000 15.000000\nZ 0 0 0 \n");
    // Grid points (2, 2) and (3, 3) on the held points.
    FixtureBlock b;
    FillFixtureBlock(b, [](int i, int j) {
      if (i == 2 && j == 2) return FixturePoint{12, 14, 0, 10};
      if (i == 3 && j == 3) return FixturePoint{20, 30, 0, 10};
      return FixturePoint{1000.0 + i, 1000.0 + j, 0, 10};
    });
    InterpolateBedLevels();
    CHILD_EXPECT(GridZ[2][2][1] == 16.0 && GridZ[3][3][1] == 40.0);
  });
}

// Every value written reads back as the one held: points added at a press
// (whose coordinates six decimals do not hold), points read with a scale
// and offset, and the window.  With six decimals a list written and read
// again moved each such point by up to half a micrometre (times the scale).
TEST(GeodataFile, EveryValueWrittenReadsBackAsHeld) {
  struct Case {
    const char* f225;
    std::vector<std::array<double, 3>> held;
  };
  // As the reading holds them: the file's value times the scale plus the
  // offset.
  const auto scaled = [](double scale, double shift, std::initializer_list<double> file) {
    std::vector<std::array<double, 3>> held;
    for (double v : file) held.push_back({v * scale + shift, (v + 1) * scale + shift, (v - 1.0 / 7.0) * scale + shift});
    return held;
  };
  const Case cases[] = {
      {"", {{19.833334922790527, 79.83334064483643, 7.5}, {1.0 / 3.0, 2.0 / 7.0, 0.1 + 0.2}, {2.5, 4.0, 312.25}}},
      {"F 225 0.3048 100.25\n", scaled(0.3048, 100.25, {1.0 / 3.0, 19.833334922790527, 1234.5678901, 2.0})},
      // The quotient of these x lies a bit off the file's value, which the
      // reading does not take back to the value held.
      {"F 225 2.54 -3.7\n", scaled(2.54, -3.7, {-403.1134595541589, -806.0016286226164, -49.520359027421364})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.f225);
    TempDir d;
    ExpectCleanChild(d.path, [&c] {
      ReadControlUpToChecks(std::string("T geodata\n") + c.f225);
      GeoX.allocate(100), GeoY.allocate(100), GeoZ.allocate(100);
      NoGeodata = 0;
      for (const auto& p : c.held) {
        GeoX[NoGeodata] = p[0], GeoY[NoGeodata] = p[1], GeoZ[NoGeodata] = p[2];
        ++NoGeodata;
      }
      GeodataShown = 1;
      GeoWindowFlag = 1;
      const double window[4] = {1.0 / 3.0, -2.0 / 3.0, 100.0 + 1.0 / 7.0, 200.5};
      std::copy(window, window + 4, GeoWindow);
      CHILD_EXPECT(WriteGeodataFile() == 0);
      int bytes = 0;
      double range[2];
      CHILD_EXPECT(ReadGeodataList(0, bytes, range) == GeodataListRead::Read);
      CHILD_EXPECT(NoGeodata == (int)c.held.size() && GeoWindowFlag == 1);
      for (int k = 0; k < 4; ++k) CHILD_EXPECT(GeoWindow[k] == window[k]);
      for (int n = 0; n < NoGeodata; ++n)
        if (!(GeoX[n] == c.held[n][0] && GeoY[n] == c.held[n][1] && GeoZ[n] == c.held[n][2]))
          ChildFail(__FILE__, __LINE__, "point " + std::to_string(n) + " read back elsewhere");
    });
  }
}

TEST(GeodataFile, MapCoordinatesKeepTheirDigits) {
  TempDir d;
  ExpectCleanChild(d.path, [] {
    ReadControlUpToChecks("T geodata\n");
    Hold({{6600000.123, 5400000.5, 312.25}});
    CHILD_EXPECT(WriteGeodataFile() == 0);
    CHILD_EXPECT(ReadFile("geodata") == "E 6600000.123000 5400000.500000 312.250000\nZ 0 0 0 \n");
  });
}

TEST(GeodataFile, WriterRefusals) {
  struct Case {
    const char* name;
    std::function<void()> set;
    const char* text;
  };
  const Case cases[] = {
      {"not read", [] { GeodataShown = 0; }, "Have not read 'geodata' file"},
      {"a folder in the way", [] { mkdir("geodata", 0755); }, "Could not open 'geodata' file (Is a directory)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    ExpectCleanChild(d.path, [&] {
      ReadControlUpToChecks("T geodata\n");
      Hold({{1, 2, 3}});
      c.set();
      CHILD_EXPECT(WriteGeodataFile() == -1);
      CHILD_EXPECT(GetMessageText() == c.text);
    });
    struct stat s;
    EXPECT_TRUE(stat(d.file("geodata").c_str(), &s) != 0 || S_ISDIR(s.st_mode));
  }
}

// The porosity maker's reader: both passes stop at N, the S and Z lines hold
// no point, and no scale applies.
TEST(GeodataFile, PorosityReader) {
  std::string tenPoints = "S 0 0 100 100\n";
  for (int k = 1; k <= 10; ++k)
    tenPoints += "E " + std::to_string(k) + " " + std::to_string(2 * k) + " " + std::to_string(0.5 * k) + "\n";
  struct Case {
    const char* name;
    std::string text;
    int n;
  };
  const Case cases[] = {
      {"ten points", tenPoints + "Z 0 0 0 \n", 10},
      {"N after the fourth", "E 1 2 0.5\nE 2 4 1\nE 3 6 1.5\nE 4 8 2\nN\nE 5 10 2.5\nZ 0 0 0 \n", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    WriteFile(d.file("geodata"), c.text);
    ExpectCleanChild(d.path, [&] {
      ReadControlUpToChecks("F 225 2 10\n");
      Array1<double> x, y, z;
      FILE* log = std::fopen("boogie.por", "w");
      CHILD_EXPECT(ReadGeodataPoints(x, y, z, log) == c.n);
      std::fclose(log);
      CHILD_EXPECT(x.size() == c.n + 2);
      for (int k = 1; k <= c.n; ++k) CHILD_EXPECT(x[k] == k && y[k] == 2 * k && z[k] == 0.5 * k);
      CHILD_EXPECT(x[0] == 0 && x[c.n + 1] == 0);
      const std::string noGeo = "NoGeo: " + std::to_string(c.n) + "\n";
      CHILD_EXPECT(ReadFile("boogie.por") == noGeo + noGeo);
    });
  }
  TempDir d;
  ExpectCleanChild(d.path, [] {
    Array1<double> x, y, z;
    CHILD_EXPECT(ReadGeodataPoints(x, y, z) == -1);
    CHILD_EXPECT(x.empty());
  });
}

// A point that is not a number: the porosity reader refuses the file with
// its line; the desktop's list ends before the point, with a note.
TEST(GeodataFile, BadNumbers) {
  TempDir d;
  WriteFile(d.file("geodata"), "E 1 2 0.5\nE 2 4 1\nE 3 inf 1.5\nE 4 8 2\nZ 0 0 0 \n");
  ExpectCleanChild(d.path, [] {
    ReadControlUpToChecks("\n");
    Array1<double> x, y, z;
    FILE* log = std::fopen("boogie.por", "w");
    CHILD_EXPECT(ReadGeodataPoints(x, y, z, log) == -1);
    std::fclose(log);
    CHILD_EXPECT(EndsWith(ReadFile("boogie.por"), "Error reading geodata file, line 3: a number expected, found 'inf'\n"));
    BoogieClose();  // the reader's notes append to `boogie` and close it
    int bytes = 0;
    double range[2];
    CHILD_EXPECT(ReadGeodataList(10, bytes, range) == GeodataListRead::Read);
    CHILD_EXPECT(NoGeodata == 2 && GeoY[1] == 4 && range[1] == 1);
    CHILD_EXPECT(EndsWith(ReadFile("boogie"), "Error reading geodata file, line 3: a number expected, found 'inf'; the "
                                              "points end before it\n"));
  });
}

}  // namespace

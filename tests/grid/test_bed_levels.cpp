// Bed levels from the measured points of `geodata`: the run letter V through
// the headless engine, the reader's rules, the weightings and the window,
// and the bucket search against the reference search.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "files/unstruc.h"
#include "grid/bed_level_search.h"
#include "grid/bed_levels.h"
#include "model/model.h"
#include "support/child.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

namespace {

bool Holds(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// The grid case with block B10 (x = i, y = j, bed 3.5), `geodata` written
// (unless null), and the interpolation run; `boogie.bed` is returned through
// `log`.  `check` runs after it in the child.
void Interpolate(const std::string& extraControl, const char* geodata, const std::function<void()>& check,
                 std::string* log = nullptr) {
  TempDir d;
  ExpectCleanChild(d.path, [&] {
    StartGridCase(extraControl);
    FillB10();
    if (geodata) WriteFile("geodata", geodata);
    CHILD_EXPECT(InterpolateBedLevels() == 0);
    check();
  });
  if (log) *log = ReadFile(d.file("boogie.bed"));
}

bool AllBedsAt(double level) {
  for (int i = 1; i <= 11; ++i)
    for (int j = 1; j <= 11; ++j)
      if (GridZ[i][j][1] != level) return false;
  return true;
}

// The grid file of B10 with no cells, as the cell-list builder's tests use it.
std::string B10GridFile() {
  TempDir d;
  ExpectCleanChild(d.path, [] {
    StartGridCase();
    FillB10();
    NoBlocksGrid = NoBlocks;
    CHILD_EXPECT(WriteUnstrucFile() == 1);
  });
  return ReadFile(d.file("unstruc"));
}

// The grid file of B10, its grid points with a flat bed, the run letters UVH
// and `geodata`.
void WriteLetterVCase(const TempDir& d, const char* geodata) {
  WriteFile(d.file("unstruc"), B10GridFile());
  std::string koordina;
  for (int i = 1; i <= 11; ++i)
    for (int j = 1; j <= 11; ++j) koordina += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(i) +
                                              " " + std::to_string(j) + " 0.0 10.0\n";
  WriteFile(d.file("koordina"), koordina);
  WriteFile(d.file("control"), "G 1 12 24 11 1\nW 1 50.0 1.0 10.0\nF 1 Q\nF 2 UVH\n");
  WriteFile(d.file("geodata"), geodata);
}

TEST(BedLevels, LetterVThroughTheEngine) {
  TempDir d;
  WriteLetterVCase(d, "E 3.0 3.0 4.0\nE -1.0 -1.0 0.0\nZ\n");
  const EngineRun run = RunEngine(d.path);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, " Initial run finished       \n");
  const std::string log = ReadFile(d.file("boogie.bed"));
  EXPECT_EQ(Count(log, "NoGeo: 2\n"), 2);
  EXPECT_TRUE(Holds(log, "Using exact value for 3 3: 4.000000\n"));
  EXPECT_TRUE(Holds(log,
                    "Interpolation:      2      2      1      0      2      0 3.000000\n"
                    "d: 1.414214 10000000000.000000 4.242641 10000000000.000000, w: 0.000000 0.000000 0.000000 "
                    "0.000000, zg: 4.000000 0.000000 0.000000 0.000000\n"
                    "Interpolation:      2      3 "));
  EXPECT_TRUE(Holds(ReadFile(d.file("koordina.t")), "\n2 2 2.000000 2.000000 3.000000 10.000000\n"));
}

// A point that is not a number ends the letters before any bed is changed or
// written, with the line on the terminal and in `boogie`.
TEST(BedLevels, LetterVRefusesABadNumber) {
  TempDir d;
  WriteLetterVCase(d, "E 3.0 3.0 4.0\nE -1.0 nan 0.0\nZ\n");
  const EngineRun run = RunEngine(d.path);
  const std::string reason = "Error reading geodata file, line 2: a number expected, found 'nan'";
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, reason + "\n");
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), reason + "\n"));
  EXPECT_FALSE(FileExists(d.file("koordina.t")));
}

TEST(BedLevels, ScaledPointGivesTheExactValue) {
  std::string log;
  Interpolate("F 225 2 10\n", "E 0.5 -3.0 3.0\nZ 0 0 0 \n", [] { CHILD_EXPECT(GridZ[11][4][1] == 16.0); }, &log);
  EXPECT_TRUE(Holds(log, "Using exact value for 11 4: 16.000000\n"));
}

TEST(BedLevels, NothingToReadChangesNothing) {
  std::string log;
  Interpolate("", nullptr, [] { CHILD_EXPECT(AllBedsAt(3.5)); }, &log);
  EXPECT_EQ(log, "Could not open file geodata\n");
  Interpolate("", "S 0 0 100 100\nZ 0 0 0 \n", [] {
    CHILD_EXPECT(AllBedsAt(3.5));
    CHILD_EXPECT(GetMessageText() == "no points in file geodata ");
  }, &log);
  EXPECT_EQ(log, "NoGeo: 0\n");
}

// What starts a point, what ends a pass.
TEST(BedLevels, ReaderRules) {
  struct Case {
    const char* name;
    const char* geodata;
    int points;
  };
  const Case cases[] = {
      {"Z ends", "E 1 2 3\nE 4 5 6\nZ 0 0 0 \nE 7 8 9\n", 2},
      {"lower-case e is skipped", "e 1 2 3\nE 4 5 6\n", 1},
      {"capital E in a number starts a point", "S 1.0E 5 6 7\n", 1},
      {"CRLF line ends", "E 1 2 3\r\nE 4 5 6\r\nZ\r\n", 2},
      {"a malformed point ends", "E 1 2 3\nE 4 x 6\nE 7 8 9\n", 1},
      {"byte 0xFF ends", "E 1 2 3\n\xff\nE 4 5 6\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string log;
    Interpolate("", c.geodata, [] {}, &log);
    const std::string noGeo = "NoGeo: " + std::to_string(c.points) + "\n";
    EXPECT_EQ(log.substr(0, 2 * noGeo.size()), noGeo + noGeo);
  }
}

// Four points at the same distance around (2, 2), levels 1 to 4: every
// weighting gives the mean.
TEST(BedLevels, EveryWeightingOfFourEqualDistances) {
  for (const int option : {0, 1, 2}) {
    SCOPED_TRACE(option);
    std::string log;
    Interpolate("F 129 " + std::to_string(option) + "\n", "E 2.5 2.5 1\nE 1.5 2.5 2\nE 1.5 1.5 3\nE 2.5 1.5 4\nZ\n",
                [] { CHILD_EXPECT_NEAR(GridZ[2][2][1], 2.5, 1e-12); }, &log);
    EXPECT_TRUE(Holds(log, "Interpolation:      2      2      1      2      3      4 2.500000\n"
                           "d: 0.707107 0.707107 0.707107 0.707107, w: 0.250000 0.250000 0.250000 0.250000"));
  }
}

// The weights of the last grid point that computed them are carried and
// printed; one quadrant point only gives the skewed and approximate warnings.
TEST(BedLevels, CarriedWeightsAndWarnings) {
  std::string log;
  Interpolate("", "E 2.5 2.5 1\nE 1.5 2.5 2\nE 1.5 1.5 3\nE 2.25 1.5 4\nZ\n", [] {}, &log);
  EXPECT_TRUE(Holds(log, "Interpolation:      2      3      0      0      2      1\n"
                         "Warning, using approximate value for i,j=2 3\n 1.500000\n"
                         "d: 10000000000.000000 10000000000.000000 0.707107 0.707107, w: "));
  EXPECT_TRUE(Holds(log, "Warning, scewed value for i,j=2 3\n"));
  // (2, 2) computed weights; (2, 3) prints them again.
  const size_t at22 = log.find("Interpolation:      2      2 ");
  const size_t at23 = log.find("Interpolation:      2      3 ");
  ASSERT_NE(at22, std::string::npos);
  ASSERT_NE(at23, std::string::npos);
  auto weights = [&](size_t from) {
    const size_t w = log.find(", w: ", from);
    return log.substr(w, log.find(", zg", w) - w);
  };
  EXPECT_EQ(weights(at22), weights(at23));
  EXPECT_NE(weights(at22), ", w: 0.000000 0.000000 0.000000 0.000000");
}

// A window below 10,000 searches everything; at 20,000 a point 20,000 or
// more away in x is ignored.
TEST(BedLevels, SearchWindow) {
  const char* geodata = "E 20002 2.5 7.0\nZ\n";
  std::string log;
  Interpolate("F 47 0.05 5000\n", geodata, [] {}, &log);
  EXPECT_TRUE(Holds(log, "Interpolation:      2      2      1      0      0      0\n"
                         "Warning, using approximate value for i,j=2 2\n 7.000000\n"));
  Interpolate("F 47 0.05 20000\n", geodata, [] { CHILD_EXPECT(GridZ[2][2][1] == 0.0); }, &log);
  EXPECT_TRUE(Holds(log, "Interpolation:      2      2      0      0      0      0\n"
                         "Warning, null value first loop for i,j=2 2\n 0.000000\n"));
  EXPECT_TRUE(Holds(log, "Interpolation:      3      2      1      0      0      0\n"));
}

// Only blocks with FixedLevels 1, Type other than 1 and GridLevel 0, and
// only the bed level.
TEST(BedLevels, BlocksAndLevelsLeftAlone) {
  struct Case {
    const char* name;
    std::function<void(BlockRecord&)> set;
  };
  const Case cases[] = {
      {"Type 1", [](BlockRecord& r) { r.Type = 1; }},
      {"GridLevel 2", [](BlockRecord& r) { r.GridLevel = 2; }},
      {"FixedLevels 0", [](BlockRecord& r) { r.FixedLevels = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    ExpectCleanChild(d.path, [&] {
      StartGridCase();
      FillB10();
      FixtureBlock b;
      b.block = 2, b.jFirst = 14, b.jLast = 20;
      FillFixtureBlock(b, [](int i, int j) { return FixturePoint{(double)i, (double)j, 3.5, 10.0}; });
      c.set(Blocks[2]);
      WriteFile("geodata", "E 0 0 1\nE 30 0 2\nE 30 30 3\nE 0 30 4\nZ\n");
      CHILD_EXPECT(InterpolateBedLevels() == 0);
      CHILD_EXPECT(GridZ[5][5][1] != 3.5);
      for (int i = 1; i <= 11; ++i)
        for (int j = 14; j <= 20; ++j) CHILD_EXPECT(GridZ[i][j][1] == 3.5);
      CHILD_EXPECT(GridZ[5][5][2] == 3.5 + 6.5 / 10);
      CHILD_EXPECT(GetMessageText() == "Finished bed interpolation");
    });
  }
}

// The bucket search finds what the reference search finds, on clouds with
// ties, duplicates, a line, a far outlier and points without coordinates,
// for grid points inside and far outside, with and without a window.
TEST(BedLevels, BucketSearchEqualsTheReference) {
  struct Cloud {
    const char* name;
    std::function<void(int k, double& x, double& y)> at;
  };
  std::mt19937 rng(29);
  std::uniform_real_distribution<double> u(-50.0, 150.0);
  const Cloud clouds[] = {
      {"random", [&](int, double& x, double& y) { x = u(rng), y = u(rng); }},
      {"on whole metres (ties)", [&](int, double& x, double& y) { x = 10 * std::floor(u(rng) / 10), y = 10 * std::floor(u(rng) / 10); }},
      {"one line", [&](int, double& x, double& y) { x = u(rng), y = 3.0; }},
      {"one place", [&](int, double& x, double& y) { x = 7.0, y = 7.0; }},
      {"strays and NaN",
       [&](int k, double& x, double& y) {
         x = k == 5 ? 1e13 : k == 6 ? 1e5 : k == 7 ? 1e5 + 2 : u(rng);
         y = k == 9 ? std::nan("") : k == 6 || k == 7 ? 20.0 + k : u(rng);
       }},
  };
  const int n = 1500;  // enough for strays beyond the outer thousandths
  for (const Cloud& c : clouds) {
    SCOPED_TRACE(c.name);
    Array1<double> x, y;
    ASSERT_TRUE(x.allocate(n + 2) && y.allocate(n + 2));
    for (int k = 1; k <= n; ++k) c.at(k, x[k], y[k]);
    QuadrantIndex index;
    ASSERT_TRUE(index.build(x, y, n));
    int differ = 0;
    for (const double window : {5000.0, 1e10, 30.0, 10000.0})
      for (int q = 0; q < 204; ++q) {
        // Grid points on whole metres in the cloud, far outside, and beside
        // the strays.
        const double near[4][2] = {{1e5 + 1, 22}, {1e5 - 50, 22}, {1e5 + 1, -1000}, {1e13, 0}};
        double xp = q < 180 ? std::floor(u(rng)) : u(rng) * 1e4, yp = q < 180 ? std::floor(u(rng)) : u(rng) * 1e4;
        if (q >= 200) xp = near[q - 200][0], yp = near[q - 200][1];
        QuadrantHits a, b;
        QuadrantSearchPlain(x, y, n, xp, yp, window, a);
        index.search(xp, yp, window, b);
        for (int s = 0; s < 4; ++s)
          if (a.k[s] != b.k[s] || a.d[s] != b.d[s]) ++differ;
      }
    EXPECT_EQ(differ, 0);
  }
}

// The searches run side by side; the log and the levels do not depend on
// the thread count.
TEST(BedLevels, SameResultOnOneAndFourThreads) {
  std::string geodata;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0.0, 12.0);
  for (int k = 0; k < 500; ++k) geodata += "E " + std::to_string(u(rng)) + " " + std::to_string(u(rng)) + " " +
                                           std::to_string(u(rng)) + "\n";
  std::string one, four;
  Interpolate("F 206 1\n", geodata.c_str(), [] {}, &one);
  Interpolate("F 206 4\n", geodata.c_str(), [] {}, &four);
  EXPECT_EQ(one, four);
  EXPECT_EQ(Count(one, "Interpolation:") + Count(one, "Using exact value"), 121);
}

}  // namespace

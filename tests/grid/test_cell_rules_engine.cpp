// The further cell rules end to end: the headless engine reads a grid file of
// block B10 without cells and its `koordina`, builds the cell list with run
// letter Y and writes it again.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "files/unstruc.h"
#include "model/model.h"
#include "support/b10_cases.h"
#include "support/child.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

namespace {

const char* const GridCase = "G 1 12 24 11 1\nG 3 0 1 2 3 4 5 6 7 8 9 10\nF 1 Q\n";

std::string Koordina(double bed, double surface) {
  return B10Koordina([bed](int, int) { return bed; }, surface);
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The z values of the points of a grid file, to six decimals (the file holds
// every digit of a level computed: 0.44444444444444464).
std::set<std::string> PointLevels(const std::string& file) {
  std::istringstream in(file);
  std::string line;
  std::getline(in, line);
  int one = 0, cells = 0, faces = 0, blocks = 0, connections = 0, pairs = 0, nested = 0, points = 0;
  std::sscanf(line.c_str(), "%d %d %d %d %d %d %d %d", &one, &cells, &faces, &blocks, &connections, &pairs, &nested,
              &points);
  std::set<std::string> z;
  for (int p = 0; p < points && std::getline(in, line); ++p) {
    char level[400];
    std::snprintf(level, sizeof level, "%lf", std::strtod(line.c_str() + line.rfind(' ') + 1, nullptr));
    z.insert(level);
  }
  return z;
}

}  // namespace

TEST(CellRulesInTheEngine, CountsAndLevels) {
  struct Case {
    std::string control;
    double bed, surface;
    std::string header;
    int cells;
    std::set<std::string> levels;  // empty: not checked
  };
  const Case cases[] = {
      {"F 64 2\n",
       0.0,
       4.0,
       "1 900 2980 1 0 0 0 1210",
       900,
       {"4.000000", "3.555556", "3.111111", "2.666667", "2.222222", "1.777778", "1.333333", "0.888889", "0.444444",
        "0.000000"}},
      {"F 64 5\n",
       0.0,
       4.0,
       "1 1000 3300 1 0 0 0 1331",
       1000,
       {"0.000000", "0.400000", "0.800000", "1.200000", "1.600000", "2.000000", "2.400000", "2.800000", "3.200000",
        "3.600000", "4.000000"}},
      // "F 209" scales rule 2 only; rule 5 divides by the build's largest depth.
      {"F 64 2\nF 209 8.0\n", 0.0, 4.0, "1 600 2020 1 0 0 0 847", 600, {}},
      {"F 64 5\nF 209 8.0\n", 0.0, 4.0, "1 1000 3300 1 0 0 0 1331", 1000, {}},
      // The bed 0.5 lies 0.5 below the lowest fixed level used.
      {"F 64 1\n",
       0.5,
       10.0,
       "1 900 2980 1 0 0 0 1210",
       900,
       {"1.000000", "2.000000", "3.000000", "4.000000", "5.000000", "6.000000", "7.000000", "8.000000", "9.000000",
        "10.000000"}},
  };
  const std::string grid = EmptyB10File();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    TempDir d;
    WriteFile(d.file("unstruc"), grid);
    WriteFile(d.file("koordina"), Koordina(c.bed, c.surface));
    WriteFile(d.file("control"), std::string(GridCase) + "F 2 UYH\n" + c.control);
    const EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, 0);
    const std::string file = ReadFile(d.file("unstruc"));
    EXPECT_EQ(FirstLine(file), c.header);
    if (!c.levels.empty()) {
      EXPECT_EQ(PointLevels(file), c.levels);
    }
    const std::string log = ReadFile(d.file("boogie"));
    const int rule = std::stoi(c.control.substr(5));
    EXPECT_NE(log.find("Generating grid with F 64 " + std::to_string(rule) + " algorithm\n"), std::string::npos);
    EXPECT_TRUE(EndsWith(log, "End of Unstructure, Iter = 0, NoCells = " + std::to_string(c.cells) + "\n"));
  }
}

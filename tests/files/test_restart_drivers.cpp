// Every flow driver restarts from what it writes: a run of n iterations
// computes what a run of none (K 1 0) writes, read back by letter R before
// the same n iterations, computes: `resultb` byte for byte, the text
// `result` to its nine digits.  The main, fast, multi-block, depth-averaged
// and multi-level drivers (each "F 152" value the channel takes), as letter
// W runs them and inside a sediment run (letter S, which O gives back its
// concentrations and R its bed), from the case's own start field (the
// inflow's k and epsilon, which nine digits do not hold) and, for the text
// file, from a "G 18" field in motion (face fluxes from the start).  On the
// channel cut to 6 x 2 columns; the engine runs as a shell starts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"
#include "support/table_parts.h"

using namespace telvo::test;

namespace {

// One sand size on a two-layer bed that moves ("F 255" 0), time steps of
// 10 s of one inner iteration: the multi-level driver runs 20 outer
// iterations of up to 300 time steps per level in every step, so a
// sediment run computes one step, and with the grid levels of "F 152" 2
// only (1 and 3 run as letter W runs them).
const char* const kSediment = "F 37 1\nF 64 30\nF 255 0\nF 33 10 1\nS 1 0.0002 0.025\nN 0 1 1.0\n";
const char* const kMoving = "G 18 0.4 0.05 0 0 0.001 0.0001\n";

struct DriverRow {
  std::string name;
  std::string control;  // the driver's lines
  bool binary;          // `resultb` ("F 48" 15)
  bool sediment;        // letter S
  bool moving;          // from kMoving
};

std::vector<DriverRow> DriverRows() {
  const std::vector<std::pair<std::string, std::string>> drivers = {
      {"main", ""},
      {"fast", "F 170 1\n"},
      {"multi-block", "F 68 1\n"},
      {"depth-averaged", "F 68 3\n"},
      {"F 152 1", "F 152 1\n"},
      {"F 152 2", "F 152 2\n"},
      {"F 152 3", "F 152 3\n"},
  };
  std::vector<DriverRow> rows;
  for (const auto& [name, lines] : drivers) {
    for (bool binary : {false, true}) rows.push_back({name, lines, binary, false, false});
    // The field in motion where a start gives the faces a flux, or the
    // read rebuilds those of a block.
    if (name != "depth-averaged" && name != "F 152 1" && name != "F 152 3")
      rows.push_back({name, lines, false, false, true});
    if (name != "F 152 1" && name != "F 152 3")
      for (bool binary : {false, true}) rows.push_back({name, lines, binary, true, false});
  }
  // A sediment run's "F 68" 4 runs the depth-averaged driver, then the main one.
  rows.push_back({"F 68 4", "F 68 4\n", false, true, false});
  return rows;
}

std::string RowName(const DriverRow& r) {
  return r.name + (r.sediment ? ", sediment" : "") + (r.moving ? ", G 18" : "") + (r.binary ? ", resultb" : ", result");
}

// The values of a text result file, read from its text.
struct DriverValues {
  std::vector<double> residuals;
  std::vector<std::vector<double>> fields;  // u v w k e p, then the fluxes
};

DriverValues ValuesOf(const std::string& text) {
  DriverValues v;
  v.fields.resize(7);
  const std::vector<std::string> lines = Lines(text);
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::string& l = lines[k];
    if (k == 2) v.residuals = NumbersIn(l.substr(l.find(':') + 1));
    if (l.rfind("C ", 0) == 0) {
      const std::vector<double> n = NumbersIn(l.substr(2));
      for (size_t f = 0; f < 6 && f + 1 < n.size(); ++f) v.fields[f].push_back(n[f + 1]);
    } else if (l.rfind("F ", 0) == 0) {
      const std::vector<double> n = NumbersIn(l.substr(2));
      if (n.size() == 2) v.fields[6].push_back(n[1]);
    }
  }
  return v;
}

// The first value of the restarted text `result` that differs from the
// whole run's by more than 1e-7 of the largest value of its field (a few
// units of the ninth digit; a velocity component of the largest component,
// the residuals of their own), or the first other header line that differs
// at all; "" when none does.
std::string Differs(const std::string& whole, const std::string& restarted) {
  const std::vector<std::string> a = Lines(whole), b = Lines(restarted);
  if (a.size() != b.size()) return std::to_string(a.size()) + " lines against " + std::to_string(b.size());
  for (size_t k : {0, 1, 3, 4, 5})
    if (k < a.size() && a[k] != b[k]) return "line " + std::to_string(k + 1) + ": \"" + a[k] + "\", \"" + b[k] + "\"";
  const DriverValues x = ValuesOf(whole), y = ValuesOf(restarted);
  if (x.residuals.size() != 6 || y.residuals.size() != 6) return "no residuals line";
  for (size_t e = 0; e < 6; ++e)
    if (std::fabs(x.residuals[e] - y.residuals[e]) > 1e-7 * std::fabs(x.residuals[e]) + 1e-6)
      return "residual " + std::to_string(e + 1) + ": " + std::to_string(x.residuals[e]) + ", " +
             std::to_string(y.residuals[e]);
  const char* names[7] = {"u", "v", "w", "k", "epsilon", "p", "flux"};
  // A velocity component is measured by the largest velocity component: a
  // v of 1e-16 in a symmetric channel is that speed's rounding.
  auto largestOf = [&](size_t f) {
    double largest = 0.0;
    for (double d : x.fields[f]) largest = std::max(largest, std::fabs(d));
    return largest;
  };
  for (size_t f = 0; f < 7; ++f) {
    const std::vector<double>&p = x.fields[f], &q = y.fields[f];
    if (p.empty() || p.size() != q.size()) return std::string(names[f]) + ": records missing";
    const double largest = f < 3 ? std::max({largestOf(0), largestOf(1), largestOf(2)}) : largestOf(f);
    for (size_t i = 0; i < p.size(); ++i)
      if (std::fabs(p[i] - q[i]) > 1e-7 * largest) {
        char s[200];
        std::snprintf(s, sizeof s, "%s of %s %zu: %.8e, %.8e (largest %.8e)", names[f], f < 6 ? "cell" : "face",
                      i + 1, p[i], q[i], largest);
        return s;
      }
  }
  return "";
}

class RestartDrivers : public ::testing::TestWithParam<int> {};

// Runs the short channel of `from` in `dir` with `letters` and "K 1" n,
// the files of `from` named in `files` copied in first (as the user copies
// them: `bedres.t` to `bedres`).
EngineRun RunShort(const std::string& from, const TempDir& dir, const std::string& letters, int n, const DriverRow& r,
              const std::vector<std::pair<std::string, std::string>>& files = {}) {
  for (const char* f : {"unstruc", "koordina"}) WriteFile(dir.file(f), ReadFile(from + "/" + f));
  for (const auto& [src, dst] : files)
    if (FileExists(src)) WriteFile(dir.file(dst), ReadFile(src));
  std::string control = CutChannelControl(letters) + "K 1 " + std::to_string(n) + " 50000\n" + r.control;
  if (r.binary) control += "F 48 15\n";
  if (r.sediment) control += kSediment;
  if (r.moving) control += kMoving;
  WriteFile(dir.file("control"), control);
  return RunEngine(dir.path);
}

// DriverRow r: K 1 n from the start against K 1 0, the file read back, K 1 n.
void CheckRow(const DriverRow& r, const std::string& grid) {
  const std::string name = RowName(r);
  const int n = r.sediment ? 1 : 2;
  const char* L = r.sediment ? "S" : "W";
  TempDir whole, start, restart;
  const EngineRun a = RunShort(grid, whole, std::string("UYH") + L + "M", n, r);
  const EngineRun b = RunShort(grid, start, std::string("UYH") + L + "M", 0, r);
  const std::string file = r.binary ? "resultb" : "result";
  std::vector<std::pair<std::string, std::string>> files = {{start.file(file), file}};
  if (r.sediment) {
    files.push_back({start.file("bedres.t"), "bedres"});
    files.push_back({start.file("con2res"), "con2res"});
  }
  const EngineRun c = RunShort(grid, restart, std::string("UYH") + (r.sediment ? "ORS" : "RW") + "M", n, r, files);
  ASSERT_EQ(a.status, 0) << name << ", K 1 " << n << ":\n" << a.out << ReadFile(whole.file("boogie"));
  ASSERT_EQ(b.status, 0) << name << ", K 1 0:\n" << b.out << ReadFile(start.file("boogie"));
  ASSERT_EQ(c.status, 0) << name << ", read back:\n" << c.out << ReadFile(restart.file("boogie"));
  const std::string x = ReadFile(whole.file(file)), y = ReadFile(restart.file(file));
  ASSERT_FALSE(x.empty() || y.empty()) << name;
  if (r.binary) {
    EXPECT_TRUE(x == y) << name << ": " << file << " differs after reading back the start";
  } else {
    EXPECT_EQ(Differs(x, y), "") << name;
  }
  // The bed moved alike.
  if (r.sediment && !r.binary) {
    EXPECT_TRUE(ReadFile(whole.file("bedres.t")) == ReadFile(restart.file("bedres.t"))) << name << ": bedres.t";
  }
}

}  // namespace

TEST_P(RestartDrivers, KOneNFromTheStartIsKOneZeroReadBackAndKOneN) {
  const std::vector<DriverRow> rows = DriverRows();
  constexpr int kParts = 7;  // as instantiated below
  TempDir grid;
  CopyShortChannel(grid.path, "UYH");
  int ran = 0;
  for (size_t k = 0; k < rows.size(); ++k)
    if (InPart(k, GetParam(), kParts)) {
      CheckRow(rows[k], grid.path);
      ++ran;
    }
  EXPECT_GT(ran, 0);
}

INSTANTIATE_TEST_SUITE_P(Parts, RestartDrivers, ::testing::Range(0, 7));

namespace {

// The roughness line and the records of a text `result` (the head lines
// before them name the iteration, and the count record the points, which
// the depth-averaged block adds to).
std::string FieldOf(const std::string& result) {
  const std::vector<std::string> lines = Lines(result);
  std::string field;
  for (size_t k = 3; k < lines.size(); ++k)
    if (k != 4) field += lines[k] + "\n";
  return field;
}

}  // namespace

// K 1 0 writes the field every driver starts from, the flow of a sediment
// run too: the start values of the main driver (the inflow's k and epsilon,
// the roughness it computes with), not fields no computation has set.
TEST(RestartDrivers, KOneZeroWritesTheStartFieldOfEveryDriver) {
  TempDir grid;
  CopyShortChannel(grid.path, "UYH");
  // "F 64" 30 as the sediment lines give it: the same cells.
  const DriverRow main = {"main", "F 64 30\n", false, false, false};
  TempDir first;
  ASSERT_EQ(RunShort(grid.path, first, "UYHWM", 0, main).status, 0) << ReadFile(first.file("boogie"));
  const std::string expected = FieldOf(ReadFile(first.file("result")));
  ASSERT_NE(expected.find("Roughness : 0.019771\n"), std::string::npos) << expected.substr(0, 200);
  const std::vector<DriverRow> rows = {{"fast", "F 64 30\nF 170 1\n", false, false, false},
                                 {"multi-block", "F 64 30\nF 68 1\n", false, false, false},
                                 {"depth-averaged", "F 64 30\nF 68 3\n", false, false, false},
                                 {"F 152 1", "F 64 30\nF 152 1\n", false, false, false},
                                 {"F 152 3", "F 64 30\nF 152 3\n", false, false, false},
                                 {"main", "", false, true, false},
                                 {"fast", "F 170 1\n", false, true, false},
                                 {"multi-block", "F 68 1\n", false, true, false},
                                 {"F 68 4", "F 68 4\n", false, true, false},
                                 {"F 152 2", "F 152 2\n", false, true, false}};
  for (const DriverRow& r : rows) {
    TempDir dir;
    const EngineRun run = RunShort(grid.path, dir, r.sediment ? "UYHSM" : "UYHWM", 0, r);
    ASSERT_EQ(run.status, 0) << RowName(r) << ":\n" << run.out << ReadFile(dir.file("boogie"));
    const std::string field = FieldOf(ReadFile(dir.file("result")));
    const std::vector<std::string> a = Lines(expected), b = Lines(field);
    size_t k = 0;
    while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
    EXPECT_TRUE(a == b) << RowName(r) << ": \"" << (k < b.size() ? b[k] : "") << "\" where the main driver's start has \""
                        << (k < a.size() ? a[k] : "") << "\"";
  }
}

// The grid file that the size error's advice has written ("an H at the end
// of the F 2 data set"), read back by U, holds the grid as built; U appends
// the depth-averaged block of "F 68" 1, as Y does, so that R and the
// multi-block driver go on from `result`, and the points it numbers take the
// place of those the file counted: a grid read, written and read again
// keeps its points.
TEST(RestartDrivers, TheAdvisedGridFileComputesWithTheMultiBlockDriver) {
  TempDir grid, first, second;
  CopyShortChannel(grid.path, "UYH");
  const DriverRow r = {"multi-block", "F 68 1\n", false, false, false};
  ASSERT_EQ(RunShort(grid.path, first, "UYWMH", 2, r).status, 0) << ReadFile(first.file("boogie"));
  WriteFile(second.file("result"), ReadFile(first.file("result")));
  // The grid files that H wrote.
  const EngineRun run = RunShort(first.path, second, "URWMH", 2, r);
  ASSERT_EQ(run.status, 0) << run.out << ReadFile(second.file("boogie"));
  EXPECT_NE(ReadFile(second.file("boogie")).find("Have read 120 cell values from result file"), std::string::npos);
  EXPECT_EQ(Lines(ReadFile(second.file("unstruc")))[0], Lines(ReadFile(first.file("unstruc")))[0]);
  // Two more outer iterations from the two of the first run.
  const ResultFile a = ReadResultFile(first.file("result")), b = ReadResultFile(second.file("result"));
  ASSERT_TRUE(a.ok && b.ok);
  EXPECT_EQ(b.iter, 3);
}

// The concentration files hold every cell of the cell list, the grid levels'
// too once the multi-level driver has built them ("F 152" 2): letter O
// builds the levels first and reads them whole, and E and F write them back
// as they were read.
TEST(RestartDrivers, ConcentrationFilesOfTheGridLevelsReadBack) {
  TempDir grid, written, read;
  CopyShortChannel(grid.path, "UYH");
  const std::string levels = "F 152 2\nF 50 1\n";
  const DriverRow flow = {"F 152 2", levels, false, false, false};
  ASSERT_EQ(RunShort(grid.path, written, "UYHWEF", 1, flow).status, 0) << ReadFile(written.file("boogie"));
  const std::string compres = ReadFile(written.file("compres")), con2res = ReadFile(written.file("con2res"));
  // 120 cells and the 12 of level 2.
  ASSERT_EQ(Lines(compres).size(), 132u);
  ASSERT_EQ(Lines(con2res)[0], "132 1");
  // O reads `con2res` only in a sediment run.
  const DriverRow sediment = {"F 152 2", levels, false, true, false};
  const EngineRun run = RunShort(grid.path, read, "UYHOEF", 0, sediment,
                                 {{written.file("compres"), "compres"}, {written.file("con2res"), "con2res"}});
  ASSERT_EQ(run.status, 0) << run.out << ReadFile(read.file("boogie"));
  EXPECT_TRUE(ReadFile(read.file("compres")) == compres);
  EXPECT_TRUE(ReadFile(read.file("con2res")) == con2res);
}

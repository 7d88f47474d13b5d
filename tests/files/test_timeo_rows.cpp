// Every `timeo` row holds the fields of the time it names, and the last
// time's fields are in a row, whichever driver writes it.  Each row of a run
// is compared with what a run of the same case that ends at the row's time
// wrote: `result` and `NagelPkt.dat` of a flow, `bedres.t` and the end report
// of a sediment run, `compres` of the constituents.  The engine runs as a
// shell starts it; the second sediment loop, which no letter starts, runs in
// a child.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "files/timei.h"
#include "model/model.h"
#include "runctl/startup.h"
#include "sediment/morphology2.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"
#include "support/movable_bed.h"

using namespace telvo::test;

namespace {

// The numbers of each row of a `timeo`, the time first; an f item's
// "Cont: B I O R" sums apart.
struct TimeoRow {
  std::vector<double> values;
  std::vector<double> sums;
};

std::vector<TimeoRow> RowsOf(const std::string& text) {
  std::vector<TimeoRow> rows;
  const std::string cont = "Cont: B I O R ";
  for (const std::string& line : Lines(text)) {
    if (line.empty()) continue;
    TimeoRow r;
    r.values = NumbersIn(line);
    if (const size_t at = line.find(cont); at != std::string::npos) r.sums = NumbersIn(line.substr(at + cont.size()));
    rows.push_back(r);
  }
  return rows;
}

// A row's value ("%10.6e") against the one a file of the other run holds,
// each rounded once: within `rel` of it, or `abs` for values near 0.
void ExpectSame(double row, double file, const std::string& what, double rel = 1e-6, double abs = 1e-12) {
  EXPECT_LE(std::fabs(row - file), rel * std::fabs(file) + abs) << what << ": the row holds " << row << ", the run "
                                                                 << "that ends at its time " << file;
}

// The tenth value of a cell's line of `NagelPkt.dat`: its eddy viscosity.
double NagelEddyViscosity(const std::string& path, int cell) {
  const std::string line = LineOf(ReadFile(path), cell);
  const std::vector<double> v = NumbersIn(line);
  return v.size() >= 10 ? v[9] : NAN;
}

// A run of `steps` time steps in a fresh folder, made by `copy`, with the
// monitor sets of `timei`; its folder stays for the comparison.
struct CaseRun {
  TempDir dir;
  EngineRun engine;
};

// The "K 1" line of a run of n steps.
std::string StepsLine(int n) { return "K 1 " + std::to_string(n) + " 50000\n"; }

void RunSteps(CaseRun& r, const std::function<void(const std::string&, const std::string&)>& copy, int steps,
              const std::string& timei) {
  copy(r.dir.path, StepsLine(steps));
  WriteFile(r.dir.file("timei"), timei);
  r.engine = RunEngine(r.dir.path);
}

// The flow runs: the channel's cell 1010, time steps of 1 s with five inner
// iterations (the issue's case), a row every step ("F 53" fourth value 1).
constexpr int kCell = 1010;
const char* const kFlowTimei = "O 0.0 7\nu 1010\nv 1010\nw 1010\nk 1010\ne 1010\np 1010\nd 1010\n";
const char* const kTransient = "F 33 1.0 5\nF 53 100 100 1 1\nF 48 13\n";

// Row `row` of a flow run against `result` and `NagelPkt.dat` of `other`,
// which ended at `time`.
void ExpectFlowRow(const TimeoRow& row, const CaseRun& other, double time, const std::string& name) {
  SCOPED_TRACE(name + ", the row of " + std::to_string(time) + " s");
  ASSERT_EQ(row.values.size(), 8u);
  ExpectSame(row.values[0], time, "time");
  const ResultFile res = ReadResultFile(other.dir.file("result"));
  ASSERT_TRUE(res.ok && (int)res.cells.size() > kCell);
  const char* letters = "uvwkep";
  for (int v = 0; v < 6; ++v) ExpectSame(row.values[1 + v], res.cells[kCell][v], std::string(1, letters[v]));
  ExpectSame(row.values[7], NagelEddyViscosity(other.dir.file("NagelPkt.dat"), kCell), "d", 1e-6, 1e-6);
}

struct FlowDriverCase {
  const char* name;
  std::string control;
  int steps;
};

void PrintTo(const FlowDriverCase& c, std::ostream* out) { *out << c.name; }

class TimeoRowsOfAFlowDriver : public ::testing::TestWithParam<FlowDriverCase> {};

}  // namespace

// Runs of 1, 2, ... steps: the longest one's row n holds what the run of n
// steps ends with, and it has one row per step, the last step's too.
TEST_P(TimeoRowsOfAFlowDriver, EachRowHoldsTheFieldsOfItsTime) {
  const FlowDriverCase& c = GetParam();
  std::vector<CaseRun> runs(c.steps);
  for (int n = 1; n <= c.steps; ++n) {
    RunSteps(
        runs[n - 1],
        [&c](const std::string& dir, const std::string& k1) { CopyChannel(dir, "UYWM", kTransient + c.control + k1); },
        n, kFlowTimei);
    ASSERT_EQ(runs[n - 1].engine.status, 0) << runs[n - 1].engine.out;
  }
  const std::string text = ReadFile(runs.back().dir.file("timeo"));
  const std::vector<TimeoRow> rows = RowsOf(text);
  ASSERT_EQ((int)rows.size(), c.steps) << text;
  for (int n = 1; n <= c.steps; ++n) ExpectFlowRow(rows[n - 1], runs[n - 1], n * 1.0, c.name);
}

INSTANTIATE_TEST_SUITE_P(Drivers, TimeoRowsOfAFlowDriver,
                         ::testing::Values(FlowDriverCase{"WaterSolve", "", 3},
                                           FlowDriverCase{"WaterSolveFast", "F 170 1\n", 2},
                                           FlowDriverCase{"WaterSolveMB", "F 68 1\n", 2},
                                           FlowDriverCase{"WaterSolveMB2D", "F 68 3\n", 2}),
                         [](const ::testing::TestParamInfo<FlowDriverCase>& info) { return info.param.name; });

// The multi-level driver runs each level's solve through 300 time steps
// from 0 s and begins `timeo` anew with each: the rows are those of the base
// grid's last solve, 1 s to 300 s, and the last holds what the run ends with.
TEST(TimeoRowsOfTheMultiLevelDriver, TheLastRowHoldsWhatTheRunEndsWith) {
  CaseRun run;
  RunSteps(
      run,
      [](const std::string& dir, const std::string& k1) {
        CopyChannel(dir, "UYWM", "F 33 1.0 1\nF 53 100 100 1 1\nF 48 13\nF 152 2\n" + k1);
      },
      1, kFlowTimei);
  ASSERT_EQ(run.engine.status, 0) << run.engine.out;
  const std::vector<TimeoRow> rows = RowsOf(ReadFile(run.dir.file("timeo")));
  ASSERT_EQ(rows.size(), 300u);
  for (size_t n = 0; n < rows.size(); ++n) ASSERT_EQ(rows[n].values.at(0), n + 1.0);
  ExpectFlowRow(rows.back(), run, 300.0, "WaterSolveMultiLevel");
}

namespace {

// The sediment rows: the bed and water level of two grid points and the
// continuity sums.
const char* const kSedimentTimei = "O 0.0 5\nz 26 4\nh 26 4\nz 5 3\nh 5 3\nf 1\n";

// The grid point (i, j) of `bedres.t`: its bed and its water level.
std::vector<double> BedresPoint(const std::string& path, int i, int j) {
  for (const std::string& line : Lines(ReadFile(path))) {
    const std::vector<double> v = NumbersIn(line);
    if (v.size() == 7 && v[0] == i && v[1] == j) return {v[3], v[4]};
  }
  return {NAN, NAN};
}

// What a sediment run's end says of the time and the sums (its log's last
// "Time: " line and last continuity line, the flow residual of `result`).
struct SedimentEnd {
  double time = NAN, bed = NAN, in = NAN, out = NAN, residual = NAN;
};

SedimentEnd EndOf(const std::string& dir, const char* continuity) {
  SedimentEnd e;
  const std::string log = ReadFile(dir + "/boogie");
  const std::vector<std::string> times = LinesStartingWith(log, "Time: ");
  if (!times.empty()) std::sscanf(times.back().c_str(), "Time: %lf", &e.time);
  const std::vector<std::string> sums = LinesStartingWith(log, "Continuity: Bedchange ");
  if (!sums.empty()) std::sscanf(sums.back().c_str(), continuity, &e.bed, &e.in, &e.out);
  const ResultFile res = ReadResultFile(dir + "/result");
  if (res.ok) e.residual = res.residual[4];
  return e;
}

void ExpectSedimentRow(const TimeoRow& row, const std::string& dir, const char* continuity, double time,
                       const std::string& name) {
  SCOPED_TRACE(name + ", the row of " + std::to_string(time) + " s");
  ASSERT_EQ(row.values.size(), 5u);
  ASSERT_EQ(row.sums.size(), 4u);
  const SedimentEnd end = EndOf(dir, continuity);
  ExpectSame(row.values[0], time, "time");
  ExpectSame(row.values[0], end.time, "time of the end report");
  const std::vector<double> a = BedresPoint(dir + "/bedres.t", 26, 4), b = BedresPoint(dir + "/bedres.t", 5, 3);
  ExpectSame(row.values[1], a[0], "z 26 4");
  ExpectSame(row.values[2], a[1], "h 26 4");
  ExpectSame(row.values[3], b[0], "z 5 3");
  ExpectSame(row.values[4], b[1], "h 5 3");
  // The end report's "%lg" and `result`'s "%lf".
  ExpectSame(row.sums[0], end.bed, "B", 1e-5, 1e-9);
  ExpectSame(row.sums[1], end.in, "I", 1e-5, 1e-9);
  ExpectSame(row.sums[2], end.out, "O", 1e-5, 1e-9);
  ExpectSame(row.sums[3], end.residual, "R", 0.0, 1e-6);
}

struct SedimentCase {
  const char* name;
  // Copies the case into a folder with its first run letters (the sediment
  // run's letter after them) and the run's "K 1" line.
  std::function<void(const std::string&, const std::string&, const std::string&)> copy;
  const char* letters;
  double step;
  int steps;
};

void PrintTo(const SedimentCase& c, std::ostream* out) { *out << c.name; }

const SedimentCase kSedimentCases[] = {
    // The flow of each step by WaterSolve; the bed moves.
    {"MovableBed",
     [](const std::string& dir, const std::string& letters, const std::string& k1) {
       CopyMovableBed(dir, letters, "F 33 60 2\n" + k1);
     },
     "UY", 60.0, 2},
    // No flow driver ("F 68" 2): the driver's own clock.
    {"NoFlowDriver",
     [](const std::string& dir, const std::string& letters, const std::string& k1) {
       CopyChannel(dir, letters,
                   "F 37 1\nF 64 30\nF 255 2\nS 1 0.0002 0.025\nN 0 1 1.0\nF 68 2\nF 33 10 1\nM 1 1 0.001\n" + k1);
     },
     "U", 10.0, 3},
};

class TimeoRowsOfASedimentRun : public ::testing::TestWithParam<SedimentCase> {};
class TimeoRowsOfTheSecondSedimentLoop : public ::testing::TestWithParam<SedimentCase> {};

std::string CaseName(const ::testing::TestParamInfo<SedimentCase>& info) { return info.param.name; }

}  // namespace

// The rows of a sediment run (letter S) are written at the start of each
// step, the time of its bed; the end writes the row of the step that does
// not run, so the last time's bed is in a row too.  Runs of 0, 1, ... steps:
// the longest one's row n holds what the run of n steps ends with.
TEST_P(TimeoRowsOfASedimentRun, EachRowHoldsTheBedOfItsTime) {
  const SedimentCase& c = GetParam();
  std::vector<CaseRun> runs(c.steps + 1);
  for (int n = 0; n <= c.steps; ++n) {
    RunSteps(
        runs[n],
        [&c](const std::string& dir, const std::string& k1) { c.copy(dir, std::string(c.letters) + "S", k1); }, n,
        kSedimentTimei);
    ASSERT_EQ(runs[n].engine.status, 0) << runs[n].engine.out;
  }
  const std::string text = ReadFile(runs.back().dir.file("timeo"));
  const std::vector<TimeoRow> rows = RowsOf(text);
  ASSERT_EQ((int)rows.size(), c.steps + 1) << text;
  for (int n = 0; n <= c.steps; ++n)
    ExpectSedimentRow(rows[n], runs[n].dir.path, "Continuity: Bedchange %lg kg, Inflow %lg kg, Outflow %lg",
                      n * c.step, c.name);
}

INSTANTIATE_TEST_SUITE_P(Drivers, TimeoRowsOfASedimentRun, ::testing::ValuesIn(kSedimentCases), CaseName);

// The second sediment loop, which no letter starts, in a child after the
// case's first letters, on the same cases.
TEST_P(TimeoRowsOfTheSecondSedimentLoop, EachRowHoldsTheBedOfItsTime) {
  const SedimentCase& c = GetParam();
  std::vector<TempDir> dirs(c.steps + 1);
  for (int n = 0; n <= c.steps; ++n) {
    c.copy(dirs[n].path, c.letters, StepsLine(n));
    WriteFile(dirs[n].file("timei"), kSedimentTimei);
    ExpectCleanChild(dirs[n].path, [] {
      using namespace telvo;
      StartEngine();
      WaitForInitialRun();
      CHILD_EXPECT(InitialRunEndedEarly == 0);
      CHILD_EXPECT(ReadTimei() == 0 && NoTimeoGroups == 1);
      CHILD_EXPECT(morphology2() == 0 && ErrorFlag == 0);
    });
  }
  const std::string text = ReadFile(dirs.back().file("timeo"));
  const std::vector<TimeoRow> rows = RowsOf(text);
  ASSERT_EQ((int)rows.size(), c.steps + 1) << text;
  for (int n = 0; n <= c.steps; ++n)
    ExpectSedimentRow(rows[n], dirs[n].path, "Continuity: Bedchange %lg (kg), Inflow %lg, Outflow %lg", n * c.step,
                      std::string("morphology2, ") + c.name);
}

INSTANTIATE_TEST_SUITE_P(Drivers, TimeoRowsOfTheSecondSedimentLoop, ::testing::ValuesIn(kSedimentCases), CaseName);

// The constituents' rows, written after each step's solves, against the
// `compres` of a run that ends at their time (letter E after C).
TEST(TimeoRowsOfAWaterQualityRun, EachRowHoldsTheConstituentsOfItsTime) {
  const int cells[] = {1, 12, 60, 1010};
  std::string timei = "O 0.0 4\n";
  for (int c : cells) timei += "q " + std::to_string(c) + " 0\n";
  constexpr int steps = 2;
  std::vector<CaseRun> runs(steps);
  for (int n = 1; n <= steps; ++n) {
    RunSteps(
        runs[n - 1],
        [](const std::string& dir, const std::string& k1) {
          CopyChannel(dir, "UYCE", "F 50 1\nM 1 0 1.0\nF 33 10 5\n" + k1);
        },
        n, timei);
    ASSERT_EQ(runs[n - 1].engine.status, 0) << runs[n - 1].engine.out;
  }
  const std::string text = ReadFile(runs.back().dir.file("timeo"));
  const std::vector<TimeoRow> rows = RowsOf(text);
  ASSERT_EQ((int)rows.size(), steps) << text;
  for (int n = 1; n <= steps; ++n) {
    SCOPED_TRACE("the row of " + std::to_string(10 * n) + " s");
    const TimeoRow& row = rows[n - 1];
    ASSERT_EQ(row.values.size(), 5u);
    ExpectSame(row.values[0], 10.0 * n, "time");
    const std::string compres = ReadFile(runs[n - 1].dir.file("compres"));
    for (int k = 0; k < 4; ++k) {
      const std::vector<double> v = NumbersIn(LineOf(compres, cells[k]));
      ASSERT_FALSE(v.empty());
      ExpectSame(row.values[1 + k], v[0], "q " + std::to_string(cells[k]));
    }
  }
}

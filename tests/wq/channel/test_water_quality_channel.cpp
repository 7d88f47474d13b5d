// The water-quality computation on the tracer channel: the converged flow of
// examples/channel (2500 cells of 0.4 m3, 5 m3/s in at the west end, 0.5
// m/s) read back from its `result`, with one constituent that inflow group 1
// brings in at 1.0 ("M 1 0 1.0").  Whole runs of telvo2-engine, and the
// driver called in a child on the same case.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "discret/inflow_terms.h"
#include "files/restart_files.h"
#include "files/result_file.h"
#include "files/timei.h"
#include "model/model.h"
#include "runctl/compute_threads.h"
#include "solvers/solvers.h"
#include "support/allocation_count.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"
#include "wq/water_quality_solve.h"

using namespace telvo::test;

namespace {

constexpr int ChannelCells = 2500;
constexpr double CellVolume = 0.4;
const char* const Tracer = "F 50 1\nM 1 0 1.0\n";
const char* const MassRun = "F 33 10 20\nK 1 3 50000\n";
const char* const Monitor = "O 0 1\nq 1250 0\n";

bool HaveResult() {
  if (FileExists(TELVO_CHANNEL_RESULT)) return true;
  ADD_FAILURE() << TELVO_CHANNEL_RESULT << " is missing: run these checks through ctest (ChannelResultFixture)";
  return false;
}

// The tracer channel in `d` with the run letters and extra lines; the flow
// as `result`.
EngineRun RunTracer(const TempDir& d, const std::string& letters, const std::string& lines) {
  CopyChannel(d.path, letters, Tracer + lines);
  WriteFile(d.file("result"), ReadFile(TELVO_CHANNEL_RESULT));
  return RunEngine(d.path);
}

// The first value of every line of a `compres` file.
std::vector<double> Compres(const std::string& path) {
  std::vector<double> v;
  for (const std::string& line : Lines(ReadFile(path)))
    if (!line.empty()) v.push_back(std::strtod(line.c_str(), nullptr));
  return v;
}

// A `compres` of one value per cell, `odd` in cell `oddCell`.
std::string CompresOf(double value, int oddCell = 0, const char* odd = "") {
  std::string text;
  char line[64];
  for (int c = 1; c <= ChannelCells; ++c) {
    std::snprintf(line, sizeof line, "%e \n", value);
    text += c == oddCell ? std::string(odd) + " \n" : std::string(line);
  }
  return text;
}

double Sum(const std::vector<double>& v) {
  double s = 0.0;
  for (double x : v) s += x;
  return s;
}

// In a child: the tracer channel with its flow read back (letters U and R).
void LoadTracer(const std::string& lines) {
  CHILD_EXPECT(LoadChannel(Tracer + lines));
  WriteFile("result", ReadFile(TELVO_CHANNEL_RESULT));
  CHILD_EXPECT(telvo::readres() == 0);
}

// The cells of the outflow group's faces.
std::vector<int> OutletCells() {
  std::vector<int> cells;
  const telvo::DischargeGroup& g = telvo::DischargeGroups[2];
  for (int n = 0; n < g.NoSurfaces; ++n)
    if (const int c = telvo::GroupFaceCell(g.Surfaces[n])) cells.push_back(c);
  return cells;
}

int SolverCalls = 0;
void CountSolverCall() { ++SolverCalls; }

}  // namespace

// A uniform inflow without sinks gives a uniform field (0.5 would mean the
// group's water counted twice in Cap).
TEST(WaterQualityChannel, UniformAtSteadyState) {
  if (!HaveResult()) return;
  TempDir d;
  const EngineRun run = RunTracer(d, "URCEX", "F 33 1e-20 200\n");
  ASSERT_EQ(run.status, 0) << run.out << ReadFile(d.file("boogie"));
  EXPECT_NE(ReadFile(d.file("boogie")).find("Started components\n"), std::string::npos);
  const std::vector<double> c = Compres(d.file("compres"));
  ASSERT_EQ((int)c.size(), ChannelCells);
  int outside = 0;
  for (double x : c) outside += !(x >= 0.999 && x <= 1.001);
  EXPECT_EQ(outside, 0);
}

// Three steps of 10 s from zero: 5 m3/s x 1.0 x 30 s has entered, within
// the continuity of the read flow; a monitor row per step.
TEST(WaterQualityChannel, MassIsConservedInATransientRun) {
  if (!HaveResult()) return;
  TempDir d;
  WriteFile(d.file("timei"), Monitor);
  const EngineRun run = RunTracer(d, "URCEX", MassRun);
  ASSERT_EQ(run.status, 0) << run.out << ReadFile(d.file("boogie"));
  const std::vector<double> c = Compres(d.file("compres"));
  ASSERT_EQ((int)c.size(), ChannelCells);
  EXPECT_NEAR(CellVolume * Sum(c), 150.0, 0.3);
  const std::vector<std::string> rows = Lines(ReadFile(d.file("timeo")));
  ASSERT_EQ(rows.size(), 3u);
  for (int r = 0; r < 3; ++r) {
    double t = 0, v = 0;
    ASSERT_EQ(std::sscanf(rows[(size_t)r].c_str(), "%lf %lf", &t, &v), 2) << rows[(size_t)r];
    char want[64];
    std::snprintf(want, sizeof want, "%10.4e %10.6e ", 10.0 * (r + 1), v);
    EXPECT_EQ(rows[(size_t)r], want);
  }
}

// "K 1" 0: nothing is solved, and the transient start has cleared what
// `compres` held; `timeo` is made and stays empty.
TEST(WaterQualityChannel, NoStepLeavesZeroAndAnEmptyTimeo) {
  if (!HaveResult()) return;
  TempDir d;
  WriteFile(d.file("timei"), Monitor);
  WriteFile(d.file("compres"), CompresOf(1.0));
  const EngineRun run = RunTracer(d, "UROCEX", "F 33 10 20\nK 1 0 50000\n");
  ASSERT_EQ(run.status, 0) << run.out << ReadFile(d.file("boogie"));
  const std::vector<double> c = Compres(d.file("compres"));
  ASSERT_EQ((int)c.size(), ChannelCells);
  EXPECT_EQ(Sum(c), 0.0);
  ASSERT_TRUE(FileExists(d.file("timeo")));
  EXPECT_EQ(ReadFile(d.file("timeo")), "");
}

// A value that is not finite after the passes is a failure, never a
// success: the run exits 1 with the line in `boogie` and the status text.
// `compres` refuses a NaN, but the largest finite value, which the steady
// start keeps, overflows in the first sums around its cell.
TEST(WaterQualityChannel, ANonFiniteValueFailsTheRun) {
  if (!HaveResult()) return;
  TempDir d;
  WriteFile(d.file("compres"), CompresOf(1.0, 1200, "1.797e308"));
  const EngineRun run = RunTracer(d, "UROC", "F 33 1e-20 20\n");
  EXPECT_EQ(run.status, 1) << run.out;
  const std::vector<std::string> log = LinesStartingWith(ReadFile(d.file("boogie")), "Error: water-quality");
  ASSERT_EQ(log.size(), 1u) << ReadFile(d.file("boogie"));
  int cell = 0;
  EXPECT_EQ(std::sscanf(log[0].c_str(), "Error: water-quality constituent 0 is not finite in cell %d", &cell), 1);
  EXPECT_GE(cell, 1);
  EXPECT_LE(cell, ChannelCells);
  EXPECT_NE(run.out.find(log[0]), std::string::npos) << run.out;
}

// A reaction in a steady run: the rate forms take their limit for a
// vanishing step instead of dividing by the step.  Code 122 with a1 = F and
// p1 = -8640 per day is a second-order decay at k = 0.1 / 200 inner
// iterations = 5e-4 /s; over the 200 s to the outlet 1 / C = 1 + k t gives
// 0.91.
TEST(WaterQualityChannel, AReactionActsInASteadyRun) {
  if (!HaveResult()) return;
  TempDir d;
  const EngineRun run = RunTracer(d, "URCEX", "F 33 1e-20 200\nQ 122 0 0 -8640 0\n");
  ASSERT_EQ(run.status, 0) << run.out << ReadFile(d.file("boogie"));
  const std::vector<double> c = Compres(d.file("compres"));
  ASSERT_EQ((int)c.size(), ChannelCells);
  double lo = 2.0, hi = -1.0;
  for (double x : c) {
    ASSERT_TRUE(std::isfinite(x));
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  EXPECT_NEAR(lo, 0.905, 0.01);
  EXPECT_LE(hi, 1.0);
}

// The mass run through the driver's pieces: from the second pass on
// nothing is allocated ("F 206" 0 and 2), the tracer has not reached the
// outlet, and the status text names the last pass, inner iteration and
// constituent.
TEST(WaterQualityChannel, PassesAllocateNothing) {
  if (!HaveResult()) return;
  for (const char* threads : {"F 206 0\n", "F 206 2\n"}) {
    SCOPED_TRACE(threads);
    TempDir d;
    ExpectCleanChild(d.path, [threads] {
      LoadTracer(std::string(MassRun) + threads);
      const int passes = telvo::WaterQualitySetUp();
      CHILD_EXPECT(passes == 3);
      int p = 0;
      telvo::WaterQualityPass(p++);
      ExpectSecondCallAllocatesNothing("a pass", [&p] { telvo::WaterQualityPass(p++); });
      CHILD_EXPECT(telvo::WaterQualityFinite());
      CHILD_EXPECT(telvo::GetMessageText() == "Loop0 2 19 0");
      CHILD_EXPECT_NEAR(telvo::stime, 30.0, 1e-12);
      double sum = 0.0;
      for (int c = 1; c <= telvo::NoCells; ++c) sum += telvo::Volume[c] * telvo::Cwq[0][c];
      CHILD_EXPECT_NEAR(sum, 150.0, 0.3);
      const std::vector<int> outlet = OutletCells();
      CHILD_EXPECT(outlet.size() == 50);
      for (int c : outlet) CHILD_EXPECT(telvo::Cwq[0][c] < 1e-4);
    });
  }
}

// What the set-up keeps and clears, and when nothing is solved: the driver
// on the tracer channel with the constituent set beforehand (as `compres`
// would set it) and `Cwq_old` at 7.
TEST(WaterQualityChannel, SetUpAndPassesWithoutSolves) {
  if (!HaveResult()) return;
  struct Case {
    const char* lines;
    bool constituents;
    double stime, value, old;  // after the call; old < 0: no Cwq_old
  };
  const Case cases[] = {
      // No constituent: the passes run and the clock advances.
      {"F 50 0\nF 33 10 1\nK 1 3 50000\n", false, 30.0, 0, -1},
      // No inner iteration: the values are only kept as the previous step's.
      {"F 33 10 0\nK 1 3 50000\n", true, 30.0, 0.0, 0.0},
      // A steady run keeps the start values.
      {"F 33 1e-20 0\n", true, 0.0, 0.7, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lines);
    TempDir d;
    ExpectCleanChild(d.path, [&k] {
      LoadTracer(k.lines);
      CHILD_EXPECT(telvo::Cwq.empty() != k.constituents);
      if (k.constituents)
        for (int c = 1; c <= telvo::NoCells; ++c) telvo::Cwq[0][c] = 0.7;
      if (!telvo::Cwq_old.empty())
        for (int c = 1; c <= telvo::NoCells; ++c) telvo::Cwq_old[0][c] = 7.0;
      CHILD_EXPECT(telvo::Cwq_old.empty() == (k.old < 0));
      telvo::SolverCallHook = CountSolverCall;
      telvo::WaterQualitySolve();
      CHILD_EXPECT(SolverCalls == 0);
      CHILD_EXPECT_NEAR(telvo::stime, k.stime, 1e-12);
      CHILD_EXPECT(telvo::ErrorFlag == 0);
      if (k.constituents)
        for (int c = 1; c <= telvo::NoCells; ++c) CHILD_EXPECT(telvo::Cwq[0][c] == k.value);
      if (k.old >= 0)
        for (int c = 1; c <= telvo::NoCells; ++c) CHILD_EXPECT(telvo::Cwq_old[0][c] == k.old);
    });
  }
}

// Two constituents, the inflow carrying the first: the implicit inflow term
// (the group's 5000 kg/s) is in `Cap` at every solve of the first and at no
// solve of the second; both start from the same renewed `Cap`.
TEST(WaterQualityChannel, EachSolveStartsFromTheRenewedCentreCoefficient) {
  if (!HaveResult()) return;
  TempDir d;
  ExpectCleanChild(d.path, [] {
    LoadTracer("F 50 2\nF 33 10 2\nK 1 2 50000\n");
    static std::vector<std::pair<int, double>> seen;
    telvo::SolverCallHook = [] {
      double s = 0.0;
      for (int c = 1; c <= telvo::NoCells; ++c) s += telvo::Cap[c];
      seen.emplace_back(telvo::Equation, s);
    };
    telvo::WaterQualitySolve();
    telvo::SolverCallHook = nullptr;
    // The renewal after the last solve left the plain form.
    double renewed = 0.0;
    for (int c = 1; c <= telvo::NoCells; ++c) renewed += telvo::Cap[c];
    CHILD_EXPECT(seen.size() == 2u * 2 * 2 * 2);
    for (const auto& [equation, sum] : seen) {
      CHILD_EXPECT(equation == 8 || equation == 9);
      CHILD_EXPECT_NEAR(sum - renewed, equation == 8 ? 5000.0 : 0.0, 1e-6 * renewed);
    }
  });
}

// The Waterquality command's entry runs the computation with its busy flag
// set around it, and returns at once while the flag is set.
TEST(WaterQualityChannel, TheEntryHoldsItsBusyFlag) {
  if (!HaveResult()) return;
  for (const bool busy : {false, true}) {
    SCOPED_TRACE(busy);
    TempDir d;
    const std::string log = ExpectCleanChild(d.path, [busy] {
      LoadTracer("F 33 1e-20 5\n");
      static int flagInSolve = -1;
      telvo::SolverCallHook = [] { flagInSolve = telvo::WqBusyFlag; };
      telvo::WqBusyFlag = busy ? 1 : 0;
      telvo::WaterQualityThread(nullptr);
      CHILD_EXPECT(telvo::WqBusyFlag == (busy ? 1 : 0));
      CHILD_EXPECT(flagInSolve == (busy ? -1 : 1));
    });
    EXPECT_EQ(log.find("Started components") != std::string::npos, !busy);
  }
}

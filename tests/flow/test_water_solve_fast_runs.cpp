// Runs of the fast coupled driver ("F 170" 1) on the bundled channel: the
// steady flow, the continuity stop, the report cadence and numbered results,
// a negative discharge series, the settings it refuses, and the run structure
// (sediment loop, no inner iterations, the coupled solver call, pause points,
// no allocation).
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "flow/water_solve_fast.h"
#include "model/model.h"
#include "model/pause.h"
#include "nested_channel.h"
#include "solvers/solvers.h"
#include "support/allocation_count.h"
#include "support/bounded_wait.h"
#include "support/channel_case.h"
#include "support/channel_checks.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo;
using namespace telvo::test;

namespace {

const char* kFast = "F 170 1\n";

int CountLines(const std::string& text, const std::string& head) { return (int)LinesStartingWith(text, head).size(); }

}  // namespace

// The steady channel flow, serial and with "F 206" 4: both converge to the
// same flow.
TEST(WaterSolveFastRuns, SteadyChannel) {
  TempDir serial, threads;
  for (const TempDir* d : {&serial, &threads}) {
    const std::string extra = std::string(kFast) + (d == &threads ? "F 206 4\n" : "");
    const EngineRun run = RunChannel(d->path, "UWM", extra);
    EXPECT_EQ(run.status, 0) << run.out;
    const std::string log = ReadFile(d->file("boogie"));
    EXPECT_TRUE(InOrder(log, {"Iter: 1, Resid: ", "\nCont: ", "Solution converged\n"})) << log;
    EXPECT_EQ(log.find("Error in continuity"), std::string::npos);
  }
  const ResultFile a = ReadResultFile(serial.file("result")), b = ReadResultFile(threads.file("result"));
  ASSERT_TRUE(a.ok && b.ok);
  ASSERT_EQ(a.cells.size(), b.cells.size());
  std::printf("fast driver: channel converged after %d (serial) and %d (F 206 4) outer iterations\n", a.iter, b.iter);
  double worst = 0.0;
  for (size_t c = 1; c < a.cells.size(); ++c) worst = std::max(worst, std::fabs(a.cells[c][0] - b.cells[c][0]));
  EXPECT_LT(worst, 1e-3);
  // The near-bed profile follows the log law of the wall functions (with
  // the epsilon source 1.44 x 1.3 P eps/k on U's eddy viscosity it came out
  // half as steep again: 0.4 b about 1.5 u*).
  TempDir checks;
  ExpectCleanChild(checks.path, [&] { CheckConvergedChannelFlow(serial.file("result")); });
}

// The continuity test of this driver, for discharges that part during a
// run (groups that differ from the start are refused before it, see
// WaterSolveRuns.UnbalancedGroupsAreRefusedUnderAFixedSurface): the series
// gives both groups 5 m3/s at the start and group 2 4 m3/s from 10 s on, so
// the first time step stops the run, unless "F 85" switches the test off.
TEST(WaterSolveFastRuns, ContinuityStop) {
  for (const char* extra : {"", "F 85 1\n"}) {
    SCOPED_TRACE(extra);
    TempDir d;
    CopyChannel(d.path, "UW", std::string(kFast) + "F 33 10 1\nK 1 5 50000\n" + extra);
    WriteFile(d.file("timei"), "D 0 5 5 0 0 0 0 0 0 0\nD 10 5 4 0 0 0 0 0 0 0\nD 10000 5 4 0 0 0 0 0 0 0\n");
    const EngineRun run = RunEngine(d.path);
    const std::string log = ReadFile(d.file("boogie"));
    if (*extra == 0) {
      EXPECT_EQ(run.status, 1) << run.out;
      EXPECT_TRUE(InOrder(log, {"\nIter: 1, Resid: ", "\nCont: 1.00e+03, DefMax: ", "\nError in continuity\n"})) << log;
      EXPECT_EQ(CountLines(log, "Iter:"), 1);
    } else {
      EXPECT_EQ(run.status, 0) << run.out;
      EXPECT_EQ(log.find("Error in continuity"), std::string::npos);
      EXPECT_EQ(CountLines(log, "Iter:"), 5);
    }
  }
}

// "F 53" 7: residual lines at 1 to 10, 14, 20, 21 and 25; "P 10" 5: the
// numbered results after the iterations 4, 9, 14, 19 and 24.
// A negative series value on the inflow group means no value to this driver:
// it runs on the record's 5000 l/s, bit for bit as with a series of 5 m3/s.
TEST(WaterSolveFastRuns, ANegativeSeriesValueFallsBackToTheRecord) {
  TempDir given, negative;
  for (const TempDir* d : {&given, &negative}) {
    const double q1 = d == &given ? 5.0 : -5.0;
    const EngineRun run = RunChannelWithDischarges(d->path, "UWM", std::string(kFast) + "K 1 3 50000\n", q1, 5.0);
    EXPECT_EQ(run.status, 0) << run.out;
  }
  const std::string a = ReadFile(given.file("result")), b = ReadFile(negative.file("result"));
  EXPECT_FALSE(a.empty());
  EXPECT_TRUE(a == b);
}

TEST(WaterSolveFastRuns, CadenceAndNumberedResults) {
  TempDir d;
  const EngineRun run = RunChannel(d.path, "UW", std::string(kFast) + "K 1 25 50000\nF 53 7 100 1 1\nP 10 5\n");
  EXPECT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> lines = Lines(ReadFile(d.file("boogie")));
  std::vector<int> iters;
  for (size_t k = 0; k < lines.size(); ++k) {
    int i;
    if (std::sscanf(lines[k].c_str(), "Iter: %d, Resid:", &i) != 1) continue;
    iters.push_back(i);
    EXPECT_TRUE(k + 1 < lines.size() && lines[k + 1].rfind("Cont: ", 0) == 0) << i;
  }
  EXPECT_EQ(iters, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 20, 21, 25}));
  const int written[] = {4, 9, 14, 19, 24};
  for (int n = 0; n < 5; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "result.%03d", n);
    const std::vector<std::string> r = Lines(ReadFile(d.file(name)));
    ASSERT_GE(r.size(), 2u) << name;
    EXPECT_EQ(r[1], "Results, iter = " + std::to_string(written[n])) << name;
  }
  EXPECT_FALSE(FileExists(d.file("result.005")));
  EXPECT_FALSE(FileExists(d.file("result")));
}

// "F 152" cannot go with "F 170" at all.
TEST(WaterSolveFastRuns, GridLevelsAreRefused) {
  TempDir d;
  const EngineRun run = RunChannel(d.path, "UW", std::string(kFast) + "F 152 1\n");
  EXPECT_EQ(run.status, 255) << run.out;
  // F 152 stands on the line after those of the channel and F 170.
  const int line = LineCount(ReadFile(d.file("control")));
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")),
                       "The combination F 170 > 0 and F 152 > 0 is not possible: the fast solver has no grid levels, "
                       "line " + std::to_string(line) + ": F 152 0 with the F 170 1 of line " + std::to_string(line - 1) +
                           " expected, found 1\n\n"))
      << ReadFile(d.file("boogie"));
}

// Inside the sediment loop a call makes one outer iteration and leaves the
// counter and `timeo` to the sediment driver; without inner iterations
// nothing is assembled.
TEST(WaterSolveFastRuns, RunStructure) {
  ExpectCleanChild([] {
    // Allocated for a transient run: the previous-step fields exist.
    CHILD_EXPECT(LoadChannel(std::string(kFast) + "K 1 7 50000\nF 33 10.0 1\n"));
    // One monitoring point, U of cell 1, from the start.
    NoTimeoGroups = 1;
    TimeoGroups[0].Time = 0.0;
    TimeoGroups[0].NoPoints = 1;
    TimeoGroups[0].Letter[0] = 'U';
    TimeoGroups[0].Cell[0] = 1;
    static int outer = 0, coupled = 0, others = 0, wrong = 0;
    WaterSolveFastOuterHook = [] { ++outer; };
    SolverCallHook = [] {
      if (FastCoupledCall == 1) {
        ++coupled;
        if (Equation != 1) ++wrong;
      } else {
        ++others;
      }
    };
    SedimentMode = 1;
    stime = 30.0;
    Iter = 5;
    WaterSolveFast();
    CHILD_EXPECT(outer == 1 && Iter == 5 && std::fabs(stime - 40.0) < 1e-12);
    CHILD_EXPECT(!FileExists("timeo"));
    CHILD_EXPECT(coupled == 1 && others == 1 && wrong == 0);

    // No inner iterations: the outer ones run, nothing is assembled.
    outer = coupled = others = 0;
    SedimentMode = 0;
    TimeStep = 1e-20;
    InnerIterMax = 0;
    for (int c = 1; c <= NoCells; ++c) FastVars2[0][c] = -7.0;
    WaterSolveFast();
    CHILD_EXPECT(outer == 7 && Iter == 7 && coupled == 0 && others == 0);
    bool untouched = true;
    for (int c = 1; c <= NoCells; ++c) untouched = untouched && FastVars2[0][c] == -7.0;
    CHILD_EXPECT(untouched);
    CHILD_EXPECT(Lines(ReadFile("timeo")).size() == 7);
    CHILD_EXPECT(WaterflowBusy == 0);
  });
}

// Pause point 3 holds before the corrections, 4 after them; 100 becomes 3
// at the next point 3, 101 becomes 1 and the run goes on.
TEST(WaterSolveFastRuns, PausePoints) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel(std::string(kFast) + "K 1 3 50000\n"));
    SetMessageText("%s", "");
    PauseFlag = 3;
    std::atomic<bool> solved{false};
    std::thread worker([&solved] {
      MarkEngineWorker();
      WaterSolveFast();
      solved = true;
    });
    const auto ended = [&solved]() -> std::string {
      return solved ? "the solution ended at iteration " + std::to_string(Iter) + ": " + GetMessageText() : "";
    };
    auto heldWith = [&ended](const char* text) {
      return EXPECT_WAIT_UNTIL(text, [text] { return WorkerHeldAtPausePoint() && GetMessageText() == text; }, ended);
    };
    // The pressure changes between the two points: 3 is before the
    // corrections, 4 after them.
    auto pressure = [] {
      double s = 0.0;
      for (int c = 1; c <= NoCells; ++c) s += std::fabs(Pres[c]);
      return s;
    };
    heldWith("PauseFlag = 3");
    CHILD_EXPECT(Iter == 1);
    const double before = pressure();
    PauseFlag = 4;
    heldWith("PauseFlag = 4");
    CHILD_EXPECT(Iter == 1 && pressure() != before);
    // Let go at point 4 of iteration 1: point 3 of iteration 2 turns 100
    // into 3, which holds at iteration 3.
    PauseFlag = 100;
    EXPECT_WAIT_UNTIL("a hold at iteration 3", [] { return Iter == 3 && WorkerHeldAtPausePoint(); }, ended);
    CHILD_EXPECT(PauseFlag == 3);
    PauseFlag = 101;
    worker.join();
    CHILD_EXPECT(PauseFlag == 1 && Iter == 3 && ErrorFlag == 0);
    CHILD_EXPECT(GetMessageText().rfind("3 ResMax: ", 0) == 0);
    PauseFlag = 0;
  });
}

// After the first outer iteration nothing is allocated.
TEST(WaterSolveFastRuns, IterationsAllocateNothing) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel(std::string(kFast) + "K 1 11 50000\n"));
    static long long after1 = -1, after11 = -1;
    WaterSolveFastOuterHook = [] {
      if (Iter == 1) after1 = AllocationCount();
      if (Iter == 11) after11 = AllocationCount();
    };
    WaterSolveFast();
    CHILD_EXPECT(after1 >= 0 && after11 == after1);
    CHILD_EXPECT(ErrorFlag == 0);
  });
}

// A nested block: the range ends with the parent block, the pressure
// correction takes the fluxes across the nested block's edge, and "F 66" 1
// gives each nested cell its nearest parent cell's velocities.
TEST(WaterSolveFastRuns, NestedBlock) {
  const std::string log = ExpectCleanChild([] {
    BuildNestedChannel(std::string(kFast) + "K 1 3 50000\nG 18 1.0 0.0 0.0 0.0 0.001 0.0001\nF 66 1.0\n");
    // No discharge group: a breath of wind sets the k and epsilon references.
    WindSpeed = 1e-6;
    for (int e = 1; e <= NoNestEntries; ++e) NestFlux[e] = 1e9;
    WaterSolveFast();
    CHILD_EXPECT(ErrorFlag == 0 && Iter == 3);
    CHILD_EXPECT(CellLast == Blocks[1].LastCell && CellLast < NoCells);
    bool fluxes = true, nearest = true;
    for (int e = 1; e <= NoNestEntries; ++e) fluxes = fluxes && std::fabs(NestFlux[e]) < 1e3;
    for (int c = Blocks[2].FirstCell; c <= Blocks[2].LastCell; ++c) {
      const int n = Cnearest[c];
      nearest = nearest && n > 0 && Cvelx[c] == Cvelx[n] && Cvely[c] == Cvely[n] && std::isfinite(Cvelx[c]);
    }
    CHILD_EXPECT(fluxes && nearest);
  });
  EXPECT_EQ(log.find("is not available yet"), std::string::npos) << log;
  EXPECT_NE(log.find("Iter: 3, Resid: "), std::string::npos) << log;
}

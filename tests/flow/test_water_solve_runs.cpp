// Short runs of the main water-flow driver on the bundled channel: the start
// values, the stops that end a failed computation, the settings that are
// refused until their routines exist, the rebuild on reading, an ebbing
// discharge series, and what one iteration allocates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flow/water_solve.h"
#include "model/model.h"
#include "support/allocation_count.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo;
using namespace telvo::test;

namespace {

int CountRunLines(const std::string& text, const std::string& head) { return (int)LinesStartingWith(text, head).size(); }

}  // namespace

// "K 1 0": no iteration, but the start values and the face fluxes of the
// "G 18" row go into the result file.
TEST(WaterSolveRuns, StartValuesOfAGivenRow) {
  TempDir d;
  const EngineRun run = RunChannel(d.path, "UYHWM", "K 1 0 50000\nG 18 0.5 0.0 0.0 0.0 0.001 0.0001\n");
  EXPECT_EQ(run.status, 0) << run.out;
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_TRUE(InOrder(log, {"Relaxation: 0.500000 0.200000 0.500000 0.500000\n", "G 6 reference indexes: 0 0 0 0\n"}))
      << log;
  EXPECT_EQ(log.find("Iter:"), std::string::npos);
  const std::string result = ReadFile(d.file("result"));
  const std::vector<std::string> lines = Lines(result);
  ASSERT_GT(lines.size(), 6u);
  EXPECT_EQ(lines[1], "Results, iter = 0");
  int cells = 0, inner = 0, zero = 0;
  for (const std::string& l : lines) {
    int i;
    char rest[256];
    if (std::sscanf(l.c_str(), "C %d %255[^\n]", &i, rest) == 2) {
      cells += std::string(rest) ==
               "5.00000000e-01 0.00000000e+00 0.00000000e+00 1.00000000e-03 1.00000000e-04 0.00000000e+00";
    } else if (std::sscanf(l.c_str(), "F %d %255s", &i, rest) == 2) {
      inner += std::string(rest) == "1.00000000e+02";
      zero += std::string(rest) == "0.00000000e+00";
    }
  }
  EXPECT_EQ(cells, 2500);
  EXPECT_EQ(inner, 2450);
  EXPECT_EQ(zero, 5850);
}

// Under a fixed surface the groups' water has nowhere else to go: groups
// whose inflow and outflow differ are refused before the first iteration,
// with both totals, in both drivers (the run used to stop after its first
// iteration with a bare "Error in continuity", and changing the inflow group
// alone with "F 237" looked like a fault of the engine).  Every group's
// discharge given runs, and "F 85" switches the test off.
TEST(WaterSolveRuns, UnbalancedGroupsAreRefusedUnderAFixedSurface) {
  const struct {
    const char* lines;
    int status;
    const char* refusal;  // null: no refusal, three iterations
  } cases[] = {
      {"F 237 1 3.0\n", 1,
       "Error in continuity: inflow 3000 kg/s and outflow 5000 kg/s differ: give every group's discharge\n"},
      {"F 237 2 6.0\n", 1,
       "Error in continuity: inflow 5000 kg/s and outflow 6000 kg/s differ: give every group's discharge\n"},
      {"F 170 1\nF 237 2 4.0\n", 1,
       "Error in continuity: inflow 5000 kg/s and outflow 4000 kg/s differ: give every group's discharge\n"},
      {"F 237 1 3.0\nF 237 2 3.0\n", 0, nullptr},
      {"F 237 2 6.0\nF 85 1\n", 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    TempDir d;
    const EngineRun run = RunChannel(d.path, "UYHWM", std::string(c.lines) + "K 1 3 50000\n");
    EXPECT_EQ(run.status, c.status) << run.out;
    const std::string log = ReadFile(d.file("boogie"));
    if (c.refusal) {
      EXPECT_TRUE(EndsWith(log, c.refusal)) << log;
      EXPECT_EQ(CountRunLines(log, "Iter:"), 0) << log;
      EXPECT_NE(run.out.find(c.refusal), std::string::npos) << run.out;
    } else {
      EXPECT_EQ(log.find("Error in continuity"), std::string::npos) << log;
      EXPECT_EQ(CountRunLines(log, "Iter:"), 3) << log;
    }
  }
}

// The continuity test itself, for discharges that part during a run: the
// series gives both groups 5 m3/s at the start and group 2 6 m3/s from 10 s
// on, so the first time step's first iteration stops the run, unless "F 85"
// switches the test off.
TEST(WaterSolveRuns, ContinuityFailureStopsTheRun) {
  for (const char* extra : {"", "F 85 1\n"}) {
    SCOPED_TRACE(extra);
    TempDir d;
    CopyChannel(d.path, "UW", std::string("F 33 10 5\nK 1 2 50000\n") + extra);
    WriteFile(d.file("timei"), "D 0 5 5 0 0 0 0 0 0 0\nD 10 5 6 0 0 0 0 0 0 0\nD 10000 5 6 0 0 0 0 0 0 0\n");
    const EngineRun run = RunEngine(d.path);
    const std::string log = ReadFile(d.file("boogie"));
    if (*extra == 0) {
      EXPECT_EQ(run.status, 1) << run.out;
      EXPECT_TRUE(EndsWith(log, "\nError in continuity\n")) << log;
      EXPECT_EQ(log.find("differ"), std::string::npos) << log;
      EXPECT_NE(run.out.find("Error in continuity"), std::string::npos) << run.out;
    } else {
      EXPECT_EQ(run.status, 0) << run.out;
      EXPECT_EQ(log.find("Error in continuity"), std::string::npos) << log;
      EXPECT_EQ(CountRunLines(log, "Iter:"), 2) << log;
    }
  }
}

// A tide in `timei`: with 5 m3/s the water enters through group 1 (west) and
// leaves through group 2 (east); with -5 m3/s on both the inflow group takes
// the water out and the outflow group brings it in, so the channel flows
// west.
TEST(WaterSolveRuns, AnEbbTurnsTheInflowGroupIntoAnOutflow) {
  for (double q : {5.0, -5.0}) {
    SCOPED_TRACE(q);
    TempDir d;
    const EngineRun run = RunChannelWithDischarges(d.path, "UWM", "K 1 3 50000\n", q, q);
    EXPECT_EQ(run.status, 0) << run.out;
    const ResultFile r = ReadResultFile(d.file("result"));
    ASSERT_TRUE(r.ok && r.cells.size() == 2501);
    double mean = 0.0;
    for (size_t c = 1; c < r.cells.size(); ++c) mean += r.cells[c][0] / 2500.0;
    EXPECT_GT(mean * q / 5.0, 0.3) << mean;
  }
}

TEST(WaterSolveRuns, TimeWeightOfOneIsRefused) {
  TempDir d;
  const EngineRun run = RunChannel(d.path, "UYHWM", "F 61 1\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")),
                       "Error for F 61 in control, line 21: a value not below 0 and below 1 expected, found 1\n"))
      << ReadFile(d.file("boogie"));
}

// The water-balance level equations in a steady run (no storage term) end
// the call before anything is computed, in both drivers.
TEST(WaterSolveRuns, SteadyFluxLevelEquationsAreRefused) {
  const struct {
    const char* lines;
    const char* refusal;
  } cases[] = {
      {"F 36 5\n", "Error: F 36 5 free surface needs a transient computation\n"},
      {"F 36 6\nF 170 1\n", "Error: F 36 6 free surface needs a transient computation\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    TempDir d;
    const EngineRun run = RunChannel(d.path, "UYHWM", std::string(c.lines) + "K 1 2 50000\n");
    EXPECT_EQ(run.status, 1) << run.out;
    const std::string log = ReadFile(d.file("boogie"));
    EXPECT_NE(log.find(c.refusal), std::string::npos) << log;
    EXPECT_EQ(log.find("Iter:"), std::string::npos) << log;
    EXPECT_NE(run.out.find(c.refusal), std::string::npos) << run.out;
  }
}

// "F 112" 1: the read of the grid file rebuilds the cell list, and the flow
// runs on it.
TEST(WaterSolveRuns, RebuildOnReading) {
  TempDir d;
  const EngineRun run = RunChannel(d.path, "UYHWM", "F 112 1\nK 1 5 50000\n");
  EXPECT_EQ(run.status, 0) << run.out;
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_EQ(log.find("regridding"), std::string::npos) << log;
  EXPECT_EQ(CountRunLines(log, "Iter:"), 5) << log;
  EXPECT_EQ(CountRunLines(log, "End of Unstructure"), 2) << log;
}

// A velocity that is not a number ends the run within two iterations.
TEST(WaterSolveRuns, ANanEndsTheRun) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel("K 1 20 50000\n"));
    WaterSolveOuterHook = [] {
      if (Iter == 2) Cvelx[1234] = std::nan("");
    };
    WaterSolve();
    CHILD_EXPECT(ErrorFlag == 1);
    CHILD_EXPECT(Iter <= 4);
    CHILD_EXPECT(WaterflowBusy == 0);
    const std::string log = ReadFile("boogie");
    CHILD_EXPECT(log.find("Error 3, Cap(") != std::string::npos || log.find("Solution diverged") != std::string::npos);
  });
}

// After the first outer iteration nothing is allocated: iterations 2 to 11
// reuse every array, in the serial form and with the parallel regions.
TEST(WaterSolveRuns, IterationsAllocateNothing) {
  for (const char* threads : {"F 206 0\n", "F 206 2\n"})
    ExpectCleanChild([&] {
      CHILD_EXPECT(LoadChannel(std::string("K 1 11 50000\nF 1 P\n") + threads));
      static long long after1 = -1, after11 = -1;
      WaterSolveOuterHook = [] {
        if (Iter == 1) after1 = AllocationCount();
        if (Iter == 11) after11 = AllocationCount();
      };
      WaterSolve();
      CHILD_EXPECT(after1 >= 0 && after11 == after1);
      CHILD_EXPECT(ErrorFlag == 0);
    });
}

// "F 171" 1 (SIMPLEC): the d of the pressure correction stays finite in a
// steady run, whose centre coefficients have no source part.
TEST(WaterSolveRuns, SimplecRunsSteady) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel("F 171 1\nK 1 5 50000\n"));
    WaterSolve();
    CHILD_EXPECT(ErrorFlag == 0 && Iter == 5);
    bool finite = true;
    for (int c = 1; c <= NoCells; ++c) finite = finite && std::isfinite(CinvAp2[c]) && std::isfinite(Cvelx[c]);
    CHILD_EXPECT(finite);
  });
}

// "F 219": a residual that jumps above 5e8 sends the fields back to those of
// the previous step (at rest in a steady run) and the pressure to 0.
TEST(WaterSolveRuns, AFlushRestartsFromTheKeptFields) {
  const std::string log = ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel("F 219 1\nK 1 4 50000\n"));
    WaterSolveOuterHook = [] {
      if (Iter == 2)
        for (int c = 1; c <= NoCells; ++c) Cvelx[c] = 1e4 * std::sin(0.1 * c);
    };
    WaterSolve();
    CHILD_EXPECT(ErrorFlag == 0 && Iter == 4);
  });
  EXPECT_NE(log.find("Solution flushed at Iter=3, InnerIter=1, Residual="), std::string::npos) << log;
  EXPECT_EQ(log.find("diverged"), std::string::npos) << log;
}

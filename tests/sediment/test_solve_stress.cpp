// SolveStress on the column (ten cells of 1 m, bed 0, top 10 m, "F 259" 3):
// settlement and strain under its own weight against the exact values of the
// discrete column; no iterations; the stress states; the pause; no
// allocation after the first iteration; chunks or none.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "model/model.h"
#include "model/pause.h"
#include "sediment/displacement_fluxes.h"
#include "sediment/solve_stress.h"
#include "sediment/stress_fields.h"
#include "sediment_case.h"
#include "stress_box.h"
#include "support/allocation_count.h"
#include "support/bounded_wait.h"
#include "support/child.h"
#include "support/stress_column.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// lambda + 2 mu of the defaults E 6.5e7 and nu 0.4, and the unit weight.
constexpr double Constrained = 6.5e7 * 0.6 / (0.2 * 1.4), Gamma = 9810.0;

void StartColumn(const std::string& extra) { StartStressColumn(StressColumnControl("F 259 3\n" + extra)); }

}  // namespace

TEST(SolveStress, ColumnSettlesUnderItsOwnWeight) {
  ExpectCleanChild([] {
    StartColumn("K 1 300 50000\n");
    SolveStress();
    CHILD_EXPECT(Close(LameTwoMu, 4.642857142857e7, 1e-12) && Close(LameLambda, 9.285714285714e7, 1e-12));
    // The bed holds the bottom cell half a cell away; the top is free.  The
    // top cell settles gamma H^2 / (2 (lambda + 2 mu)), the bottom cell half
    // a cell's share of the whole weight: 5 gamma / (lambda + 2 mu).
    CHILD_EXPECT_REL(Cvelz[10], -Gamma * 100 / (2 * Constrained), 1e-6);
    CHILD_EXPECT_REL(Cvelz[10], -3.5215e-3, 5e-3);
    CHILD_EXPECT_REL(Cvelz[1], -3.52e-4, 5e-3);
    for (int c = 1; c <= 10; ++c) {
      CHILD_EXPECT(std::fabs(Cvelx[c]) <= 1e-12 && std::fabs(Cvely[c]) <= 1e-12);
      // dw/dz = gamma (z - H) / (lambda + 2 mu) at the centre of each inner cell.
      if (c > 1 && c < 10) CHILD_EXPECT_REL(CStress[4][c], Gamma * (c - 0.5 - 10) / Constrained, 1e-6);
      for (int e : {3, 5, 6, 7}) CHILD_EXPECT(std::fabs(CStress[e][c]) <= 1e-12);
      CHILD_EXPECT(CStress[8][c] == CStress[3][c] + CStress[4][c]);
    }
    CHILD_EXPECT_REL(CStress[4][5], -3.874e-4, 5e-3);
    // Inside the column S0 = lambda dw/dz and S2 = 2 mu dw/dz: the ratio is
    // (lambda - 2 mu) / (lambda + 2 mu) = 1/3, state 0.
    CHILD_EXPECT_REL(Cdebug[5], 1.0 / 3.0, 1e-6);
    CHILD_EXPECT(Cactive[5] == 0);
    CHILD_EXPECT(GetModeText() == "Iter 299");
    // The fluxes of the last iteration stay: the top face carries 1000 w.
    CHILD_EXPECT(Fflux[Csurft[10]] != 0.0);
  });
}

// "K 1 0": the displacements and stresses 0 to 2 are cleared (the previous
// values too in a transient run) and nothing else changes.
TEST(SolveStress, NoIterationsClearsOnly) {
  for (bool transient : {false, true}) {
    SCOPED_TRACE(transient ? "transient" : "steady");
    ExpectCleanChild([transient] {
      StartColumn(std::string("K 1 0 50000\n") + (transient ? "F 33 10 1\n" : ""));
      CHILD_EXPECT(Cvelx_old.empty() != transient);
      for (int c = 1; c <= NoCells; ++c) {
        Cvelx[c] = Cvely[c] = Cvelz[c] = 1.0 + c;
        for (int e = 0; e < 9; ++e) CStress[e][c] = 2.0 + e;
        Cap[c] = Cdebug[c] = 3.0;
        if (transient) Cvelx_old[c] = Cvely_old[c] = Cvelz_old[c] = 4.0;
      }
      for (int f = 1; f <= NoSurfaces; ++f) Fflux[f] = 5.0;
      SolveStress();
      for (int c = 1; c <= NoCells; ++c) {
        CHILD_EXPECT(Cvelx[c] == 0 && Cvely[c] == 0 && Cvelz[c] == 0);
        for (int e = 0; e < 9; ++e) CHILD_EXPECT(CStress[e][c] == (e <= 2 ? 0.0 : 2.0 + e));
        CHILD_EXPECT(Cap[c] == 3.0 && Cdebug[c] == 3.0);
        if (transient) CHILD_EXPECT(Cvelx_old[c] == 0 && Cvely_old[c] == 0 && Cvelz_old[c] == 0);
      }
      for (int f = 1; f <= NoSurfaces; ++f) CHILD_EXPECT(Fflux[f] == 5.0);
    });
  }
}

// A transient run keeps each solved displacement as its previous value.
TEST(SolveStress, TransientKeepsThePreviousValues) {
  ExpectCleanChild([] {
    StartColumn("K 1 3 50000\nF 33 10 1\n");
    SolveStress();
    for (int c = 1; c <= NoCells; ++c)
      CHILD_EXPECT(Cvelz_old[c] == Cvelz[c] && Cvelx_old[c] == Cvelx[c] && Cvelz[c] < 0);
  });
}

// Ratio |(S0 - S2) / (S0 + 1e-20 + S2)| and state, one case per cell of the
// column; S0 = -S2 and S0 + S2 = -1e-20 divide by 0: a very large ratio.  The range holds only the top cell: the walk down the column
// reaches every cell below it.
TEST(StressStates, RatioAndState) {
  struct Case {
    double s0, s2, ratio;
    int state;
  };
  const Case cases[] = {
      {2.0e5, 2.0e5, 0.0, 0},  {3.0e5, 1.0e5, 0.5, 0},    {-4.0e5, 0.0, 1.0, 1},   {-2.0e5, 1.0e5, 3.0, 2},
      {5.0e5, -5.0e5, 1e30, 2}, {-0.5e-20, -0.5e-20, 1e30, 2}, {-1e-20, 0.0, 1e30, 2}, {0.0, 0.0, 0.0, 0},
      {1.05e5, 0.95e5, 0.05, 0}, {1.0e5, -0.0244e5, 102440.0 / 97560.0, 1},
  };
  ExpectCleanChild([&cases] {
    StartColumn("");
    for (int c = 1; c <= 10; ++c) {
      CStress[0][c] = cases[c - 1].s0;
      CStress[2][c] = cases[c - 1].s2;
      Cdebug[c] = -1.0;
      Cactive[c] = -5;
    }
    CellFirst = CellLast = 10;
    StressStates();
    for (int c = 1; c <= 10; ++c) {
      const Case& k = cases[c - 1];
      if (!(k.ratio == 0 ? Cdebug[c] == 0 : Close(Cdebug[c], k.ratio, 1e-12)) || Cactive[c] != k.state)
        ChildFail(__FILE__, __LINE__,
                  "cell " + std::to_string(c) + ": " + std::to_string(Cdebug[c]) + ", " + std::to_string(Cactive[c]));
    }
    CHILD_EXPECT(StressState(0.9) == 1 && StressState(1.1) == 1 && StressState(0.8999) == 0 &&
                 StressState(1.1001) == 2);
  });
}

// "PauseFlag" 101 holds the run after the iteration it was seen in, with
// "PauseFlag = 4" in the status and "Iter 0" as the stage; 0 lets it go on.
TEST(SolveStress, PauseAfterAnIteration) {
  ExpectCleanChild([] {
    StartColumn("K 1 5 50000\n");
    MarkEngineWorker();
    PauseFlag = 101;
    std::atomic<bool> held{false}, solved{false};
    std::thread watcher([&held, &solved] {
      EXPECT_WAIT_UNTIL("pause point 4", [] { return GetMessageText() == "PauseFlag = 4"; },
                        [&solved]() -> std::string { return solved ? "the solution ended without holding" : ""; });
      held = PauseFlag == 4 && GetModeText() == "Iter 0";
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      held = held && GetModeText() == "Iter 0";
      PauseFlag = 0;
    });
    SolveStress();
    solved = true;
    watcher.join();
    CHILD_EXPECT(held);
    CHILD_EXPECT(GetModeText() == "Iter 4" && PauseFlag == 0);
  });
}

// After the first outer iteration nothing is allocated: three more
// iterations cost what one costs, serially and in chunks.
TEST(SolveStress, NoAllocationAfterTheFirstIteration) {
  for (const char* threads : {"", "F 206 2\n"}) {
    SCOPED_TRACE(threads);
    ExpectCleanChild([threads] {
      StartColumn(threads);
      iterGlobalMax = 1;
      SolveStress();
      const long long a = AllocationCount();
      SolveStress();
      const long long b = AllocationCount();
      iterGlobalMax = 4;
      SolveStress();
      const long long c = AllocationCount();
      CHILD_EXPECT(c - b == b - a);
    });
  }
}

// The loops in "F 206" chunks give the serial call's result bit for bit
// (the solver held serial by the ninth "G 50" value).
TEST(SolveStress, SameInChunksAsSerial) {
  for (int variant : {1, 2, 4}) {
    SCOPED_TRACE(variant);
    ExpectCleanChild([variant] {
      StartStressBox(StressBox{3, 4, false, 0.3}, "F 248 1\nK 1 20 50000\n");
      StressBoundaryType = variant;
      ParallelRegionSwitch[8] = 1;
      auto run = [](int chunks) {
        for (Array1<double>* a : {&Cae, &Caw, &Can, &Cas, &Cat, &Cab, &Cap, &Csource, &Fflux}) a->zero();
        NoThreads = chunks;
        SolveStress();
        std::vector<double> v;
        for (int c = 1; c <= NoCells; ++c) {
          for (Array1<double>* a : {&Cvelx, &Cvely, &Cvelz, &Cdebug}) v.push_back((*a)[c]);
          for (int e = 0; e < 9; ++e) v.push_back(CStress[e][c]);
          v.push_back(Cactive[c]);
        }
        for (int f = 1; f <= NoSurfaces; ++f) v.push_back(Fflux[f]);
        return v;
      };
      const std::vector<double> serial = run(0), chunked = run(4);
      // Bit for bit, also where a variant gives no finite value.
      CHILD_EXPECT(serial.size() == chunked.size() &&
                   std::memcmp(serial.data(), chunked.data(), serial.size() * sizeof(double)) == 0);
      double moved = 0;
      for (int c = 1; c <= NoCells; ++c) moved += std::fabs(Cvelz[c]);
      CHILD_EXPECT(moved != 0);
    });
  }
}

// The face fluxes of the displacements: the ordinary face fluxes between
// neighbours in a layer, the horizontal part only between the cells of a
// column, the top cell's own displacement through its top face, nothing
// through the bed.
TEST(DisplacementFaceFluxes, Forms) {
  ExpectCleanChild([] {
    StartStressBox(StressBox{2, 2, false, 0.3});
    for (int c = 1; c <= NoCells; ++c) {
      Cvelx[c] = 0.1 * c;
      Cvely[c] = 0.02 * c;
      Cvelz[c] = -0.03 * c;
    }
    for (int f = 1; f <= NoSurfaces; ++f) Fflux[f] = 99.0;
    DisplacementFaceFluxes(1, NoSurfaces);
    const int a = StressBoxCell(1, 1), b = StressBoxCell(2, 1), t = StressBoxCell(1, 2);
    const int side = Csurfe[a], up = Csurft[a], top = Csurft[t], bed = Csurfb[a];
    CHILD_EXPECT(Fcell2[side] == b && Fareax[up] != 0 && Fareax[top] != 0);
    CHILD_EXPECT_REL(Fflux[side], 1000 * 0.5 * (Cvelx[a] + Cvelx[b]) * Fareax[side], 1e-12);
    CHILD_EXPECT_REL(Fflux[up], 500 * ((Cvelx[a] + Cvelx[t]) * Fareax[up] + (Cvely[a] + Cvely[t]) * Fareay[up]), 1e-12);
    CHILD_EXPECT_REL(Fflux[top], 1000 * (Cvelz[t] * Fareaz[top] + Cvelx[t] * Fareax[top]), 1e-12);
    CHILD_EXPECT(Fflux[bed] == 0.0);
  });
}

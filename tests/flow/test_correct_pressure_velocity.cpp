#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "flow/correct_pressure_velocity.h"
#include "flow/limit_pressure_differences.h"
#include "flow_box.h"
#include "model/model.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

void SetCells(Array1<double>& a, double v) {
  for (int c = 1; c <= NoCells; ++c) a[c] = v;
}

void CorrectAll(int iteration = 1) { CorrectPressureVelocity(iteration, SurfStart, SurfEnd, CellFirst, CellLast); }

// 3 x 3 one-cell columns; the centre cell (5) loses water through every
// face, 10 kg/s through its south face; the others take part in a group.
void BuildLosingCentre() {
  BuildFlowBox(3, 3, 1);
  const int c = FlowCell(2, 2);
  for (int k = 1; k <= NoCells; ++k) CdischargeGroup[k] = k == c ? 0 : 1;
  Fflux[Csurfs[c]] = -10;
  Fflux[Csurfw[c]] = -1;
  Fflux[Csurfn[c]] = 2;
  Fflux[Csurfe[c]] = 3;
}

TEST(CorrectPressureVelocity, FlowDirections) {
  struct Row {
    const char* name;
    const char* control;
    int iteration;
    const char* line;  // null: no line
  };
  const Row rows[] = {
      {"with columns", "F 7 E\nF 93 1\n", 1, "WarningSC, Iter 3, [3,3], corrected direction of flows(5)\n"},
      {"without columns", "F 7 E\n", 1, "WarningSC, Iter 3, [0,0], corrected direction of flows(5)\n"},
      {"not the last inner iteration", "F 7 E\n", 2, nullptr},
  };
  for (const Row& row : rows) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      StartCellTest(row.control);
      BuildLosingCentre();
      const int c = FlowCell(2, 2);
      CHILD_EXPECT(c == 5);
      if (!Ccolumn.empty()) {
        Ccolumn[c] = 7;
        Bgridi[7] = Bgridj[7] = 3;
      }
      Iter = 3;
      CorrectAll(row.iteration);
      ExpectNear("south face", Fflux[Csurfs[c]], 0.1, 1e-15);
      ExpectNear("west face", Fflux[Csurfw[c]], -1, 0.0);
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << row.name << "\n" << r.failures;
    const std::string log = ReadFile(dir.file("boogie"));
    if (row.line)
      EXPECT_TRUE(EndsWith(log, row.line)) << row.name << "\n" << log;
    else
      EXPECT_EQ(log.find("WarningSC"), std::string::npos) << row.name;
  }
}

// "F 258" 100 and 101 write the pressure from the source and nothing else.
TEST(CorrectPressureVelocity, DirectPressureModes) {
  struct Row {
    const char* control;
    double pres;
  };
  for (const Row& row : {Row{"F 258 100\n", 0.2 * 50}, Row{"F 258 101\n", 7 + 0.2 * 50}, Row{"F 258 5\n", 7}}) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      StartCellTest(row.control);
      BuildFlowBox(3, 2, 2);
      SetRelaxation(0.5);
      SetCells(CinvAp, 1e-3);
      SetCells(Pres, 7);
      SetCells(Csource, 50);
      for (int c = 1; c <= NoCells; ++c) Cf[c] = 10.0 * c;
      CorrectAll();
      for (int c = 1; c <= NoCells; ++c) {
        ExpectNear("Pres", Pres[c], row.pres, 1e-12);
        ExpectNear("U", Cvelx[c], 0.0, 0.0);
        ExpectNear("W", Cvelz[c], 0.0, 0.0);
      }
      for (int f = 1; f <= NoSurfaces; ++f) ExpectNear("flux", Fflux[f], 0.0, 0.0);
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << row.control << r.failures;
  }
}

// p' growing by 10 Pa per metre along x and 3 Pa per metre up, over 3 x 1
// columns of two layers, corrected.
void CorrectGradient() {
  BuildFlowBox(3, 1, 2);
  SetRelaxation(0.5, 0.2);
  SetCells(CinvAp, 1e-3);
  for (int c = 1; c <= NoCells; ++c) Cf[c] = 10.0 * Cxcenter[c] + 3.0 * Czcenter[c];
  CorrectAll();
}

// The base rule: p' growing by 10 Pa per cell along x moves every cell by
// the same U (one-sided at the ends), every x-face by 1000 A^2 d 10.
TEST(CorrectPressureVelocity, BaseRule) {
  ExpectCleanChild([] {
    StartCellTest();
    CorrectGradient();
    for (int c = 1; c <= NoCells; ++c) {
      ExpectNear("U", Cvelx[c], -1e-3 * 10, 1e-15);
      ExpectNear("W", Cvelz[c], -1e-3 * 3, 1e-15);
      ExpectNear("V", Cvely[c], 0.0, 0.0);
      ExpectNear("Pres", Pres[c], 0.2 * Cf[c], 1e-12);
    }
    for (int f = 1; f <= NoSurfaces; ++f) {
      if (Fcell1[f] == 0 || Fcell2[f] == 0) {
        ExpectNear("boundary face", Fflux[f], 0.0, 0.0);
        continue;
      }
      const double want = Ftype1[f] == 2 ? -10.0 : -3.0;
      ExpectNear("face " + std::to_string(f), Fflux[f], want, 1e-12);
    }
  });
  // "F 69" third value 1: no correction through horizontal faces, no W.
  ExpectCleanChild([] {
    StartCellTest("F 69 0 0 1 0 0 0 0\n");
    CorrectGradient();
    for (int c = 1; c <= NoCells; ++c) {
      ExpectNear("U", Cvelx[c], -1e-3 * 10, 1e-15);
      ExpectNear("W", Cvelz[c], 0.0, 0.0);
    }
    for (int f = 1; f <= NoSurfaces; ++f)
      if (Ftype1[f] == 6 || Ftype2[f] == 5) ExpectNear("horizontal face", Fflux[f], 0.0, 0.0);
  });
}

// The velocity-correction variants of "F 157" against the base rule.
TEST(CorrectPressureVelocity, Variants) {
  struct Row {
    const char* name;
    const char* control;
    std::function<void()> build;  // geometry, p', and the fields the variant reads
    std::function<void(const std::vector<double>& baseU, const std::vector<double>& baseW)> check;
  };
  auto uniform = [](int ni, int nj, int layers, double dx, double dz) {
    return [=] {
      BuildFlowBox(ni, nj, layers, dx, dx, dz);
      SetCells(CinvAp, 1e-3);
      for (int c = 1; c <= NoCells; ++c) Cf[c] = Cxcenter[c] / dx + 7.0 * Czcenter[c] / dz;
    };
  };
  const Row rows[] = {
      {"3, deep columns: the base rule", "F 157 3\n", uniform(3, 1, 3, 1.0, 1.0),
       [](const std::vector<double>& u, const std::vector<double>& w) {
         ExpectSame("U", CellValues(Cvelx), u);
         ExpectSame("W", CellValues(Cvelz), w);
       }},
      {"3, shallow columns: U limited, W kept", "F 157 3\n",
       [] {
         // 10 m x 10 m columns of three 0.1 m cells: H = 0.2, H / 10 <= 0.1.
         BuildFlowBox(3, 1, 3, 10.0, 10.0, 0.1);
         SetCells(CinvAp, 1e-3);
         for (int c = 1; c <= NoCells; ++c) Cf[c] = Cxcenter[c] / 10 + 7.0 * Czcenter[c] / 0.1;
         // L = 4.54 (H / ks)^(1/6) sqrt(k) = half the base U correction (0.001).
         SetCells(Croughness, 0.2);
         const double L = 0.0005;
         SetCells(Ckinen, (L / 4.54) * (L / 4.54));
       },
       [](const std::vector<double>& u, const std::vector<double>&) {
         for (int c = 1; c <= NoCells; ++c) {
           ExpectNear("base U", u[c - 1], -0.001, 1e-15);
           ExpectNear("U", Cvelx[c], -0.0005, 1e-12);
           ExpectNear("W", Cvelz[c], 0.0, 0.0);
         }
       }},
      {"5, corner cells: U limited to 0.2 |U|", "F 157 5\n",
       [] {
         BuildFlowBox(2, 2, 1);
         SetCells(CinvAp, 1e-3);
         SetCells(Cvelx, 1.0);
         SetCells(Cf, 0.0);
         // The corner (2, 2) sees p'[c] - p'[west] = 500 and (2, 1) -100.
         Cf[FlowCell(2, 2)] = 500;
         Cf[FlowCell(2, 1)] = -100;
       },
       [](const std::vector<double>&, const std::vector<double>&) {
         ExpectNear("corrected -0.5, limited", Cvelx[FlowCell(2, 2)], 1.0 - 0.2, 1e-15);
         ExpectNear("corrected +0.1", Cvelx[FlowCell(2, 1)], 1.0 + 0.1, 1e-15);
       }},
      {"6, column exactly F 86 deep: the base rule", "F 157 6\nF 86 0.2\n", uniform(3, 1, 2, 1.0, 0.1),
       [](const std::vector<double>& u, const std::vector<double>& w) {
         ExpectSame("U", CellValues(Cvelx), u);
         ExpectSame("W", CellValues(Cvelz), w);
       }},
      {"6, column half as deep: a quarter", "F 157 6\nF 86 0.4\n", uniform(3, 1, 2, 1.0, 0.1),
       [](const std::vector<double>& u, const std::vector<double>& w) {
         for (int c = 1; c <= NoCells; ++c) {
           ExpectNear("U", Cvelx[c], 0.25 * u[c - 1], 1e-15);
           ExpectNear("W", Cvelz[c], 0.25 * w[c - 1], 1e-15);
         }
       }},
      {"10, both lateral faces thin: towards the east", "F 157 10\n",
       [] {
         BuildFlowBox(3, 1, 1);
         SetCells(CinvAp, 1e-3);
         for (int c = 1; c <= NoCells; ++c) Cf[c] = c * c;
         const int m = FlowCell(2, 1);
         Fareas[Csurfw[m]] = Fareas[Csurfe[m]] = 1e-6;
       },
       [](const std::vector<double>&, const std::vector<double>&) {
         const int m = FlowCell(2, 1);
         ExpectNear("U", Cvelx[m], -1e-3 * (Cf[m + 1] - Cf[m]), 1e-15);
       }},
      // The middle cell of a row has lost its west link; the hand-filled far
      // neighbour of "F 114" 20 stands in for it.  Without the far arrays it
      // misses a neighbour in both directions and is not corrected.
      {"20, far west neighbour", "F 157 20\nF 114 20\n",
       [] {
         BuildFlowBox(3, 1, 1);
         SetCells(CinvAp, 1e-3);
         for (int c = 1; c <= NoCells; ++c) Cf[c] = c * c;
         const int m = FlowCell(2, 1);
         Ccellw[m] = 0;
         CwestFar[m] = FlowCell(1, 1);
       },
       [](const std::vector<double>&, const std::vector<double>&) {
         const int m = FlowCell(2, 1);
         ExpectNear("U", Cvelx[m], -1e-3 * 0.5 * (Cf[FlowCell(3, 1)] - Cf[FlowCell(1, 1)]), 1e-15);
       }},
      {"20 without the far arrays: as 10", "F 157 20\n",
       [] {
         BuildFlowBox(3, 1, 1);
         SetCells(CinvAp, 1e-3);
         for (int c = 1; c <= NoCells; ++c) Cf[c] = c * c;
         Ccellw[FlowCell(2, 1)] = 0;
       },
       [](const std::vector<double>&, const std::vector<double>&) {
         ExpectNear("U", Cvelx[FlowCell(2, 1)], 0.0, 0.0);
       }},
  };
  for (const Row& row : rows) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      StartCellTest(row.control);
      row.build();
      SetRelaxation(0.5);
      // The base rule on the same cells first, then the variant from the
      // same velocities.
      const std::vector<double> u0 = CellValues(Cvelx), w0 = CellValues(Cvelz);
      const int variant = F157Mode;
      F157Mode = 0;
      CorrectAll();
      const std::vector<double> u = CellValues(Cvelx), w = CellValues(Cvelz);
      SetCellValues(Cvelx, u0);
      SetCellValues(Cvelz, w0);
      F157Mode = variant;
      CorrectAll();
      row.check(u, w);
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << row.name << "\n" << r.failures;
  }
}

// "F 136": an edge cell of single-layer columns is held within the slope
// limit of its nearest neighbour in pressure.
TEST(LimitPressureDifferences, SlopeLimit) {
  struct Row {
    const char* name;
    const char* control;
    double west, east, north, want;
  };
  const Row rows[] = {
      {"nearest neighbour only", "F 136 0.001\n", 100, 300, 500, 100 - 9.81},
      {"two nearest alike", "F 136 0.001\n", 100, 100, 500, 0},
      {"F 136 0", "", 100, 300, 500, 0},
  };
  for (const Row& row : rows) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      StartCellTest(row.control);
      BuildFlowBox(3, 2, 1);
      const int c = FlowCell(2, 1);
      Pres[FlowCell(1, 1)] = row.west;
      Pres[FlowCell(3, 1)] = row.east;
      Pres[FlowCell(2, 2)] = row.north;
      CellFirst = CellLast = c;
      LimitPressureDifferences();
      ExpectNear("Pres", Pres[c], row.want, 1e-9);
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << row.name << "\n" << r.failures;
  }
  // A cell with a cell above is never limited.
  ExpectCleanChild([] {
    StartCellTest("F 136 0.001\n");
    BuildFlowBox(3, 2, 2);
    const int c = FlowCell(2, 1, 1);
    Pres[FlowCell(1, 1, 1)] = 100;
    LimitPressureDifferences();
    ExpectNear("Pres", Pres[c], 0.0, 0.0);
  });
}

// "F 203" 1: W and the flux of a top face within 0.1 of the horizontal speed.
TEST(LimitPressureDifferences, TopFaceLimit) {
  for (double sign : {1.0, -1.0}) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      StartCellTest("F 203 1\n");
      BuildFlowBox(1, 1, 2);
      SetCells(Cvelx, 2.0);
      SetCells(Cvelz, sign);
      const int f = Csurft[FlowCell(1, 1, 1)];
      Fflux[f] = 1000 * sign;
      LimitPressureDifferences();
      for (int c = 1; c <= NoCells; ++c) ExpectNear("W", Cvelz[c], 0.2 * sign, 1e-15);
      ExpectNear("flux", Fflux[f], 200 * sign * Fareas[f], 1e-12);
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << r.failures;
  }
}

}  // namespace

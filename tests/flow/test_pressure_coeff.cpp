#include <gtest/gtest.h>

#include <string>

#include "flow/pressure_coeff.h"
#include "flow_box.h"
#include "model/model.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

void SeedCoefficients() {
  for (int c = 1; c <= NoCells; ++c) Cae[c] = Caw[c] = Can[c] = Cas[c] = Cat[c] = Cab[c] = 9.0;
}

// Two cells of 1 m and 2 m along x: the face value of CinvAp weights each
// cell by the other's extent.
TEST(PressureCoeff, FaceCoefficientsAndBoundaries) {
  ExpectCleanChild([] {
    StartCellTest();
    const double x[3] = {0.0, 1.0, 3.0};
    BuildFlowBox(2, 1, 1, [&](int i, int j, int k) { return Corner3{x[i - 1], (j - 1) * 1.0, (k - 1) * 1.0}; });
    CinvAp[1] = 1e-3;
    CinvAp[2] = 4e-3;
    SeedCoefficients();
    pressure_coeff();
    const double d = (1e-3 * 1.0 + 4e-3 * 0.5) / 1.5;
    ExpectNear("Cae[1]", Cae[1], 1000 * d, 1e-15);
    ExpectNear("Caw[2]", Caw[2], 1000 * d, 1e-15);
    for (int c = 1; c <= 2; ++c) {
      const std::string at = " of cell " + std::to_string(c);
      ExpectNear("Cas" + at, Cas[c], 0.0, 0.0);
      ExpectNear("Can" + at, Can[c], 0.0, 0.0);
      ExpectNear("Cat" + at, Cat[c], 0.0, 0.0);
      ExpectNear("Cab" + at, Cab[c], 0.0, 0.0);
    }
    ExpectNear("Caw[1]", Caw[1], 0.0, 0.0);
    ExpectNear("Cae[2]", Cae[2], 0.0, 0.0);
    // Equal extents: the arithmetic mean.
    CinvAp[1] = CinvAp[2] = 2e-3;
    pressure_coeff();
    ExpectNear("equal extents", Cae[1], 1000 * 2e-3, 1e-15);
  });
}

// "F 184" 1: a side face below 5 % of the two cells' plan areas takes that
// 5 %; the face between the two cells of a column keeps its area.
TEST(PressureCoeff, SideFaceAreaFloor) {
  for (const char* control : {"", "F 184 1\n"}) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      StartCellTest(control);
      BuildFlowBox(2, 1, 2, 1.0, 1.0, 0.01);
      for (int c = 1; c <= NoCells; ++c) CinvAp[c] = 1e-3;
      pressure_coeff();
      const int a = FlowCell(1, 1, 1), b = FlowCell(2, 1, 1);
      const double side = F184Flag == 1 ? 0.1 : 0.01;
      ExpectNear("side face", Cae[a], 1000 * side * side * 1e-3, 1e-15);
      ExpectNear("side face, neighbour", Caw[b], Cae[a], 0.0);
      ExpectNear("face in the column", Cat[a], 1000 * 1.0 * 1.0 * 1e-3, 1e-15);
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << control << "\n" << r.failures;
  }
}

// "F 137": a cell with three east neighbours keeps no ordinary east
// coefficient; its extra row and each neighbour's west slot hold the faces'.
TEST(PressureCoeff, MultiConnectionNeighbours) {
  ExpectCleanChild([] {
    StartCellTest("F 137 1\n");
    BuildFlowBox(2, 1, 3);
    for (int c = 1; c <= NoCells; ++c) CinvAp[c] = 1e-3 * c;
    const int p = FlowCell(1, 1, 2), m0 = FlowCell(2, 1, 1);
    Cnomulte[p] = 3;
    Cmulte[p][0] = m0;
    pressure_coeff();
    ExpectNear("Cae of the cell", Cae[p], 0.0, 0.0);
    for (int k = 0; k < 3; ++k) {
      const int m = m0 + k, s = Csurfw[m];
      const double a = 1000 * Fareas[s] * Fareas[s] * (CinvAp[p] * Fdist2[s] + CinvAp[m] * Fdist1[s]) /
                       (Fdist1[s] + Fdist2[s]);
      ExpectNear("extra " + std::to_string(k), CaeExtra[p][k], a, 1e-15);
      ExpectNear("Caw of neighbour " + std::to_string(k), Caw[m], a, 0.0);
    }
  });
}

// The face chunks of "F 206" give the one-thread coefficients bit for bit.
TEST(PressureCoeff, ThreadChunksMatchOneThread) {
  ExpectCleanChild([] {
    StartCellTest();
    BuildFlowBox(5, 4, 3);
    for (int c = 1; c <= NoCells; ++c) CinvAp[c] = 1e-3 * (1 + c % 7);
    Array1<double>* slots[6] = {&Cae, &Caw, &Can, &Cas, &Cat, &Cab};
    std::vector<double> one[6];
    NoThreads = 0;
    pressure_coeff();
    for (int k = 0; k < 6; ++k) one[k] = CellValues(*slots[k]);
    for (int threads : {3, 7}) {
      SeedCoefficients();
      NoThreads = threads;
      pressure_coeff();
      for (int k = 0; k < 6; ++k) ExpectSame(std::to_string(threads) + " threads, slot " + std::to_string(k),
                                             CellValues(*slots[k]), one[k]);
    }
  });
}

}  // namespace

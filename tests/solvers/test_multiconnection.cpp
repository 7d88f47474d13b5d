// The multi-connection forms ("F 137" 1 or more) on hand-made lists.
#include <gtest/gtest.h>

#include <cmath>

#include "model/model.h"
#include "solver_fixture.h"
#include "solvers/solvers.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Cell number 0 stands for "no neighbour", so its term drops out of the sums and Exact() is not
// evaluated for it.
double X(int c) { return c == 0 ? 0.0 : Exact(c); }

// Sides east, west, south, north: ordinary, two listed cells, or none (with a
// coefficient that must not be used).  Csource makes Exact() the solution of
// the multi-connection equations.
void AssembleMulti(bool sou, bool vertical) {
  Array1<int>* counts[4] = {&Cnomulte, &Cnomultw, &Cnomults, &Cnomultn};
  Array2<int>* rows[4] = {&Cmulte, &Cmultw, &Cmults, &Cmultn};
  Array2<double>* ex[4] = {&CaeExtra, &CawExtra, &CasExtra, &CanExtra};
  Array2<double>* ex2[4] = {&CaeExtra2, &CawExtra2, &CasExtra2, &CanExtra2};
  Array1<int>* cside[4] = {&Ccelle, &Ccellw, &Ccells, &Ccelln};
  Array1<double>* a1[4] = {&Cae, &Caw, &Cas, &Can};
  Array1<double>* a2[4] = {&Caee, &Caww, &Cass, &Cann};
  for (int c = 1; c <= NoCells; ++c) {
    double sum = 0.0, rhs = 0.0;
    Cat[c] = vertical && Ccellt[c] ? 0.6 : 0.0;
    Cab[c] = vertical && Ccellb[c] ? 0.5 : 0.0;
    sum += Cat[c] + Cab[c];
    rhs += Cat[c] * X(Ccellt[c]) + Cab[c] * X(Ccellb[c]);
    for (int s = 0; s < 4; ++s) {
      // Spreads the three kinds of side over the cells. Cell 1 gives 2, 0, 3, 1 for east, west,
      // south, north, so only its south side is listed; cell 2 gives 4, 2, 0, 3, so its east side
      // has no term and its north side is listed.
      const int pattern = (c * 7 + s * 3) % 5;
      const int k1 = (*cside[s])[c];
      if (pattern <= 2) {
        (*counts[s])[c] = 0;
        (*a1[s])[c] = k1 ? 0.5 + 0.1 * s : 0.0;
        sum += (*a1[s])[c];
        rhs += (*a1[s])[c] * X(k1);
        if (sou) {
          const int k2 = (*cside[s])[k1];
          (*a2[s])[c] = k2 ? 0.2 : 0.0;
          sum += (*a2[s])[c];
          rhs += (*a2[s])[c] * X(k2);
        }
      } else if (pattern == 3) {
        (*counts[s])[c] = 2;
        // f lies in 1..NoCells - 2, so the second listed cell, f + 1, always exists. The two cells
        // are consecutive, which is why the row needs only its first entry.
        const int f = 1 + (c * 13 + s) % (NoCells - 2);
        (*rows[s])[c][0] = f;
        (*rows[s])[c][1] = 999999;  // only element 0 is read
        for (int k = 0; k < 2; ++k) {
          (*ex[s])[c][k] = 0.3 + 0.1 * k;
          sum += (*ex[s])[c][k];
          rhs += (*ex[s])[c][k] * X(f + k);
          if (sou) {
            (*ex2[s])[c][k] = 0.15;
            sum += 0.15;
            // The second neighbour of a listed cell is that cell's own neighbour on the same side.
            rhs += 0.15 * X((*cside[s])[f + k]);
          }
        }
      } else {
        (*counts[s])[c] = -1;
        (*a1[s])[c] = 5.0;  // a side without neighbour term
        // The 5.0 enters neither sum nor rhs, so a solver that used it would move the field away
        // from Exact().
        if (sou) (*a2[s])[c] = 5.0;
      }
    }
    // The extra 1.0 keeps the diagonal larger than the sum of the non-negative neighbour
    // coefficients.
    Cap[c] = sum + 1.0;
    Csource[c] = Cap[c] * Exact(c) - rhs;
  }
}

void MultiList(bool sou) {
  CellListOptions opt;
  opt.multiConnection = true;
  opt.secondNeighbours = sou;
  BuildCellList({ColumnBlock{2, 6, 2, 6, [](int, int) { return 2; }}}, opt);
  VerticalGridVariant = 1;
  SOUFlag[1] = sou ? 1 : 0;
}

TEST(MultiConnection, SolutionStaysInEveryForm) {
  for (bool sou : {false, true}) {
    for (int variant : {0, 25, 26, 34}) {
      MultiList(sou);
      AssembleMulti(sou, true);
      SolverVariant = variant;
      SolverIterations[1] = 3;
      // Starting on the solution makes this a fixed-point check: a term missed or read from the
      // wrong cell shows at once, without waiting for convergence.
      for (int c = 1; c <= NoCells; ++c) Cf[c] = Exact(c);
      solver();
      EXPECT_LT(MaxError(), 1e-12) << "F 164 " << variant << " sou " << sou;
    }
    MultiList(sou);
    // Gauss2D gets a system whose top and bottom coefficients are zero.
    AssembleMulti(sou, false);
    for (int c = 1; c <= NoCells; ++c) Cf[c] = Exact(c);
    Gauss2D(1, NoCells, 0);
    EXPECT_LT(MaxError(), 1e-12) << "Gauss2D sou " << sou;
  }
}

// One pair of passes whatever the sweep count, also 0.
TEST(MultiConnection, OnePairWhateverTheSweeps) {
  for (int variant : {0, 25}) {
    std::vector<double> results[2];
    for (int k4 : {0, 7}) {
      MultiList(false);
      AssembleMulti(false, true);
      SolverVariant = variant;
      SolverIterations[1] = k4;
      solver();
      results[k4 ? 1 : 0] = CfCopy();
    }
    EXPECT_EQ(results[0], results[1]) << variant;
    // Rules out two runs that agree only because both left zeros.
    EXPECT_NE(results[0][1], 0.0);
  }
}

// GaussN 27 to 33 use the six neighbour arrays only, lists or not.
TEST(MultiConnection, ParallelVariantsIgnoreLists) {
  for (int variant : {27, 31}) {
    std::vector<double> results[2];
    for (int f137 : {0, 1}) {
      MultiList(false);
      AssembleMulti(false, true);
      // Has to follow MultiList, which sets the value to 1.
      VerticalGridVariant = f137;
      SolverVariant = variant;
      SolverIterations[1] = 2;
      SetThreads(2);
      solver();
      results[f137] = CfCopy();
    }
    EXPECT_EQ(results[0], results[1]) << variant;
  }
}

TEST(MultiConnection, ListedCellsAndNegativeCounts) {
  CellListOptions opt;
  opt.multiConnection = true;
  BuildCellList({ColumnBlock{2, 11, 2, 6, [](int, int) { return 1; }}}, opt);
  // The list below covers cells 40, 41 and 42; cell 43 must exist as the one a loop running too
  // far would read.
  ASSERT_GE(NoCells, 43);
  VerticalGridVariant = 1;
  for (int c = 1; c <= NoCells; ++c) {
    Cap[c] = 1.0;
    Csource[c] = 10.0 * c;
    Cf[c] = 10.0 * c;
  }
  const int i = 5;
  Csource[i] = 0.0;
  Cnomulte[i] = 3;
  Cmulte[i][0] = 40;
  // Reading this entry in place of 41 would bring in the value 10 instead of 410.
  Cmulte[i][1] = 1;
  CaeExtra[i][0] = 1.0;
  CaeExtra[i][1] = 2.0;
  CaeExtra[i][2] = 3.0;
  // Lies beyond the count of 3, so using it would add 1000 * 430.
  CaeExtra[i][3] = 1000.0;
  Cnomultw[i] = -1;
  Caw[i] = 1.0;
  for (int form = 0; form < 2; ++form) {
    // The first form has overwritten cell i, so both start from the same field.
    for (int c = 1; c <= NoCells; ++c) Cf[c] = 10.0 * c;
    Cf[i] = 0.0;
    if (form == 0) {
      GaussSeidelKernel(i, i, 0);
    } else {
      Gauss2D(i, i, 0);
    }
    // With Cap 1 and no source, the result is the bare list sum, 400 + 820 + 1260 = 2480; the west
    // coefficient adds nothing because its count is negative.
    EXPECT_EQ(Cf[i], 400.0 + 2 * 410.0 + 3 * 420.0) << form;
  }
}

}  // namespace

// The residual field of the equation being solved, over the four lateral
// neighbours, into the residual arrays of "F 153" 1.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "discret/equation_residual_field.h"
#include "discret_cases.h"
#include "model/model.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The middle bed cell of the south row: neighbours west, east and north, none south.
void Stencil(int c) {
  for (int n = 1; n <= NoCells; ++n) Cf[n] = 0.1 * n;
  Cae[c] = 1.0;
  Caw[c] = 2.0;
  Can[c] = 3.0;
  Cas[c] = 4.0;  // towards no cell: reads zero
  Cat[c] = 50.0;  // the vertical neighbours do not enter
  Csource[c] = 0.5;
  Cap[c] = 8.0;
}

TEST(EquationResidualField, LateralResidualOverCap) {
  ExpectCleanChild([] {
    StartSmallCase();
    const int c = SmallCell(2, 1, 1);
    CHILD_EXPECT(Ccells[c] == 0);
    Stencil(c);
    Equation = 2;
    EquationResidualField(c, c);
    const double want = (1.0 * Cf[Ccelle[c]] + 2.0 * Cf[Ccellw[c]] + 3.0 * Cf[Ccelln[c]] + 0.5 - 8.0 * Cf[c]) / 8.0;
    CHILD_EXPECT_NEAR(Cvely_res[c], want, 1e-15);
    // A fixed value, a Cap that is not a number and a Cap of 0 give 0.
    for (double ap : {1e15, std::numeric_limits<double>::quiet_NaN(), 0.0}) {
      Cvely_res[c] = 9.0;
      Cap[c] = ap;
      EquationResidualField(c, c);
      CHILD_EXPECT(Cvely_res[c] == 0.0);
    }
    // The pressure correction: the continuity defect.
    Equation = 4;
    EquationResidualField(c, c);
    CHILD_EXPECT(Cpres_res[c] == 0.5);
    // Another "F 153" value: no target for the fields.
    KeepResiduals = 2;
    Equation = 2;
    Cap[c] = 8.0;
    Cvely_res[c] = 9.0;
    EquationResidualField(c, c);
    CHILD_EXPECT(Cvely_res[c] == 9.0);
  });
}

// Without "F 153" 1 the arrays do not exist, also not the pressure one.
TEST(EquationResidualField, AbsentArraysAreSkipped) {
  ExpectCleanChild([] {
    StartSmallCase("F 153 0\n");
    CHILD_EXPECT(Cpres_res.empty() && Cvelx_res.empty());
    const int c = SmallCell(2, 1, 1);
    Stencil(c);
    for (int e : {1, 4}) {
      Equation = e;
      EquationResidualField(1, NoCells);
    }
  });
}

}  // namespace

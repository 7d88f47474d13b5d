// Multi-connection cells: the bed cell c of column (1,1) faces both cells of
// column (2,1) on its east side (lists filled by hand, "F 137" 1).
#include <gtest/gtest.h>

#include <cmath>

#include "discret/multi_connection_coefficients.h"
#include "discret/power_law_coefficients.h"
#include "discret_cases.h"
#include "model/model.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

constexpr double kMultiConnectionCoefficientsTol = 1e-12;

struct MultiConnectionCoefficientsCase {
  int c, above, n0, n1;
};

MultiConnectionCoefficientsCase EastListOfTwo() {
  const MultiConnectionCoefficientsCase k{SmallCell(1, 1, 1), SmallCell(1, 1, 2), SmallCell(2, 1, 1), SmallCell(2, 1, 2)};
  Cnomulte[k.c] = 2;
  Cmulte[k.c][0] = k.n0;
  return k;
}

TEST(MultiConnectionCoefficients, FirstOrderListsAfterTheScaling) {
  ExpectCleanChild([] {
    StartSmallCase("F 137 1\n");
    const MultiConnectionCoefficientsCase k = EastListOfTwo();
    Cgamma[k.n0] = Cgamma[k.n1] = 3.0;
    // The face pass gives the upper pair 2.0; the list takes c's diffusivity.
    Cgamma[k.above] = 5.0;
    PowerLawCoefficientsActive(1, NoSurfaces);
    CHILD_EXPECT_NEAR(CaeExtra[k.c][0], 1.0, kMultiConnectionCoefficientsTol);
    CHILD_EXPECT_NEAR(CaeExtra[k.c][1], 1.0, kMultiConnectionCoefficientsTol);
    CHILD_EXPECT(Cae[k.c] == 0.0);
    CHILD_EXPECT_NEAR(Caw[k.n0], 1.0, kMultiConnectionCoefficientsTol);
    CHILD_EXPECT_NEAR(Caw[k.n1], 1.0, kMultiConnectionCoefficientsTol);
    CHILD_EXPECT_NEAR(Cae[k.above], 2.0, kMultiConnectionCoefficientsTol);  // count 0: not touched

    // Transient with "F 61" 0.5: the face pass is halved, the lists are not.
    TimeStep = 1.0;
    TimeWeight = 0.5;
    PowerLawCoefficientsActive(1, NoSurfaces);
    CHILD_EXPECT_NEAR(CaeExtra[k.c][1], 1.0, kMultiConnectionCoefficientsTol);
    CHILD_EXPECT_NEAR(Caw[k.n1], 1.0, kMultiConnectionCoefficientsTol);
    CHILD_EXPECT_NEAR(Cae[k.above], 1.0, kMultiConnectionCoefficientsTol);

    // "F 137" 0: nothing changes, whatever the lists hold.
    VerticalGridVariant = 0;
    CaeExtra[k.c][0] = 7.0;
    PowerLawCoefficientsMulti();
    CHILD_EXPECT(CaeExtra[k.c][0] == 7.0);
  });
}

TEST(MultiConnectionCoefficients, SecondOrderLists) {
  ExpectCleanChild([] {
    StartSmallCase("F 137 1\nK 6 1 0 0 0 0 0\nF 72 0\n");
    const MultiConnectionCoefficientsCase k = EastListOfTwo();
    for (int c = 1; c <= NoCells; ++c) Cgamma[c] = 0.0;
    auto run = [&](double flux) {
      Fflux[Csurfw[k.n0]] = Fflux[Csurfw[k.n1]] = flux;
      Caw[k.n0] = 4.2;
      for (int i = 0; i < 2; ++i) CaeExtra[k.c][i] = CaeExtra2[k.c][i] = 9.9;
      PowerLawCoefficientsMulti();
      CHILD_EXPECT(Cae[k.c] == 0.0);
      CHILD_EXPECT(Caw[k.n0] == 4.2);  // the facing cell is not written
    };
    // Inflow of 2 kg/s from the east, uniform grid: w = 1.5, times 1.33 for
    // a facing cell with an ordinary west neighbour.
    run(-2.0);
    for (int i = 0; i < 2; ++i) {
      CHILD_EXPECT_NEAR(CaeExtra[k.c][i], 3.99, kMultiConnectionCoefficientsTol);
      CHILD_EXPECT_NEAR(CaeExtra2[k.c][i], -1.0, kMultiConnectionCoefficientsTol);
    }
    Ccellw[k.n0] = Ccellw[k.n1] = 0;
    run(-2.0);
    CHILD_EXPECT_NEAR(CaeExtra[k.c][0], 3.0, kMultiConnectionCoefficientsTol);
    CHILD_EXPECT_NEAR(CaeExtra[k.c][1], 3.0, kMultiConnectionCoefficientsTol);
    // No flux: an outflow, whatever the entries held before.
    run(0.0);
    for (int i = 0; i < 2; ++i) CHILD_EXPECT(CaeExtra[k.c][i] == 0.0 && CaeExtra2[k.c][i] == 0.0);
  });
}

}  // namespace

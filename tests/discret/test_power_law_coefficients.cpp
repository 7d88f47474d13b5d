// The first-order and multi-level coefficients of one call over all faces of
// the small grid (3 x 2 columns of 1 m x 1 m, two layers of 0.5 m, Cgamma 1,
// Cgammaz 0.5): one row per setting.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "discret/power_law_coefficients.h"
#include "discret_cases.h"
#include "model/model.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Bed cells of the west and the middle column of the south row, their upper
// cells, and the faces between them.
struct Cells {
  int w, e, wTop, eTop;
  // Face numbers are looked up at each call, so the small case must be loaded first. A positive
  // flux through lateral() runs from w to e, one through vertical() from w up to wTop.
  int lateral() const { return Csurfe[w]; }
  int vertical() const { return Csurft[w]; }
  int verticalE() const { return Csurft[e]; }
};
Cells Pick() { return {SmallCell(1, 1, 1), SmallCell(2, 1, 1), SmallCell(1, 1, 2), SmallCell(2, 1, 2)}; }

constexpr double kPowerLawCoefficientsTol = 1e-12;

struct PowerLawCoefficientsRow {
  const char* name;
  std::string control;
  // Runs after the case is loaded and before the assembly; nullptr where the control lines alone
  // make the setting. `check` is called without such a test and must be given.
  std::function<void(const Cells&)> set;
  std::function<void(const Cells&)> check;
};

const PowerLawCoefficientsRow kRows[] = {
    {"defaults", "", nullptr,
     [](const Cells& k) {
       // Diffusion alone, diffusivity x area / distance: 1 x 0.5 / 1 = 0.5 sideways and 0.5 x 1 /
       // 0.5 = 1.0 upwards.
       CHILD_EXPECT_NEAR(Cae[k.w], 0.5, kPowerLawCoefficientsTol);
       CHILD_EXPECT_NEAR(Caw[k.e], 0.5, kPowerLawCoefficientsTol);
       CHILD_EXPECT_NEAR(Cat[k.w], 1.0, kPowerLawCoefficientsTol);
       CHILD_EXPECT_NEAR(Cab[k.wTop], 1.0, kPowerLawCoefficientsTol);
     }},
    {"vertical flux 5 and -12", "",
     [](const Cells& k) {
       Fflux[k.vertical()] = 5.0;
       Fflux[k.verticalE()] = -12.0;
     },
     [](const Cells& k) {
       // Vertical faces follow the power law, D max(0, (1 - 0.1 |F| / D)^5) plus the inflow. With
       // D = 1 a flux of 5 leaves 0.5^5 = 0.03125, and the upper cell adds the 5 it receives. At
       // 12 the diffusion is cut off, so one side holds the bare inflow and the other exactly 0.
       CHILD_EXPECT_NEAR(Cat[k.w], 0.03125, kPowerLawCoefficientsTol);
       CHILD_EXPECT_NEAR(Cab[k.wTop], 5.03125, kPowerLawCoefficientsTol);
       CHILD_EXPECT_NEAR(Cat[k.e], 12.0, kPowerLawCoefficientsTol);
       CHILD_EXPECT(Cab[k.eTop] == 0.0);
     }},
    {"lateral flux 25", "", [](const Cells& k) { Fflux[k.lateral()] = 25.0; },
     [](const Cells& k) {
       // Sideways the power law is not applied: |F| / D is 50 here, yet both cells keep the full
       // 0.5 and the downstream one adds 25.
       CHILD_EXPECT_NEAR(Cae[k.w], 0.5, kPowerLawCoefficientsTol);
       CHILD_EXPECT_NEAR(Caw[k.e], 25.5, kPowerLawCoefficientsTol);
     }},
    {"boundary faces, flux 3", "",
     [](const Cells&) {
       Fflux[Csurfw[SmallCell(1, 1, 1)]] = 3.0;
       Fflux[Csurfe[SmallCell(3, 1, 1)]] = 3.0;
     },
     [](const Cells&) {
       // A boundary face adds no diffusion: inflow at the west end gives its bare flux, outflow at
       // the east end gives 0.
       CHILD_EXPECT_NEAR(Caw[SmallCell(1, 1, 1)], 3.0, kPowerLawCoefficientsTol);
       CHILD_EXPECT(Cae[SmallCell(3, 1, 1)] == 0.0);
     }},
    {"F 76 2 3 0", "F 76 2 3 0\n", nullptr,
     [](const Cells& k) {
       // The settings act as factors on the default coefficients: 2 x 0.5 sideways, 3 x 1.0
       // upwards.
       CHILD_EXPECT_NEAR(Cae[k.w], 1.0, kPowerLawCoefficientsTol);
       CHILD_EXPECT_NEAR(Cat[k.w], 3.0, kPowerLawCoefficientsTol);
     }},
    {"F 24 6, F 77 0.2 0.05", "F 24 6\nF 77 0.2 0.05\n", nullptr,
     [](const Cells& k) {
       // The two constants replace the cell diffusivities: 0.2 x 0.5 / 1 and 0.05 x 1 / 0.5 both
       // come to 0.1.
       CHILD_EXPECT_NEAR(Cae[k.w], 0.1, kPowerLawCoefficientsTol);
       CHILD_EXPECT_NEAR(Cat[k.w], 0.1, kPowerLawCoefficientsTol);
     }},
    {"F 71 3", "F 71 3\n", nullptr, [](const Cells& k) { CHILD_EXPECT_NEAR(Cat[k.w], 0.002, kPowerLawCoefficientsTol); }},
    {"F 24 1, k equation", "F 24 1\n", [](const Cells&) { Equation = 5; },
     [](const Cells& k) { CHILD_EXPECT_NEAR(Caw[k.e], 0.6950236308034473, kPowerLawCoefficientsTol); }},
    {"F 236 1", "F 236 1 0 1 1\n",
     [](const Cells& k) {
       Cactive[k.w] = 2;
       Cactive[k.e] = 0;
       Cactive[k.wTop] = 2;
       Cactive[k.eTop] = 1;
     },
     [](const Cells& k) {
       // Between marks 2 and 0 a fifth of the diffusion remains, 0.2 x 0.5; between 2 and 1 in the
       // upper layer it stays whole.
       CHILD_EXPECT_NEAR(Cae[k.w], 0.1, kPowerLawCoefficientsTol);
       CHILD_EXPECT_NEAR(Caw[k.e], 0.1, kPowerLawCoefficientsTol);
       CHILD_EXPECT_NEAR(Cae[k.wTop], 0.5, kPowerLawCoefficientsTol);
     }},
    {"F 176 2 0.01", "F 176 2 0.01\n",
     [](const Cells&) {
       for (int c = 1; c <= NoCells; ++c) Cvelx[c] = 1.0;
     },
     [](const Cells& k) {
       // The velocity adds 5.0 in the bed layer only, although the upper cells move just as fast.
       CHILD_EXPECT_NEAR(Cae[k.w], 5.5, kPowerLawCoefficientsTol);
       CHILD_EXPECT_NEAR(Caw[k.e], 5.5, kPowerLawCoefficientsTol);
       CHILD_EXPECT_NEAR(Cae[k.wTop], 0.5, kPowerLawCoefficientsTol);
     }},
    {"Richardson damping", "F 67 1\nF 40 1\nF 71 1\nF 76 1 1 1\n",
     [](const Cells& k) {
       // Lower cell 10 degrees at rest, upper 20 degrees at 0.1 m/s; swapped in the next column.
       Cwq[0][k.w] = 10.0;
       Cwq[0][k.wTop] = 20.0;
       Cvelx[k.wTop] = 0.1;
       Cwq[0][k.e] = 20.0;
       Cvelx[k.e] = 0.1;
       Cwq[0][k.eTop] = 10.0;
     },
     [](const Cells& k) {
       // Warm water over cold is stable and damped, equally for both cells of the face. The looser
       // tolerance fits the digits of the expected number. The swapped column is unstable and
       // keeps the undamped 1.0.
       CHILD_EXPECT_NEAR(Cat[k.w], 0.0414915, 1e-7);
       CHILD_EXPECT_NEAR(Cab[k.wTop], 0.0414915, 1e-7);
       CHILD_EXPECT_NEAR(Cat[k.e], 1.0, kPowerLawCoefficientsTol);
     }},
    {"multi-level branch", "", [](const Cells&) { NoGridLevels = 2; },
     [](const Cells& k) {
       // Twice the default: 1 x 1 / 0.5, the value that Cgamma gives in place of Cgammaz.
       CHILD_EXPECT_NEAR(Cat[k.w], 2.0, kPowerLawCoefficientsTol);
       CHILD_EXPECT_NEAR(Cae[k.w], 0.5, kPowerLawCoefficientsTol);
     }},
};

TEST(PowerLawCoefficients, OneCallOverAllFaces) {
  for (const PowerLawCoefficientsRow& row : kRows) {
    SCOPED_TRACE(row.name);
    ExpectCleanChild([&] {
      StartSmallCase(row.control);
      const Cells k = Pick();
      if (row.set) row.set(k);
      PowerLawCoefficientsActive(1, NoSurfaces);
      row.check(k);
    });
  }
}

// "F 17 1", "F 61 0.5": every neighbour coefficient of every cell ends at
// half the value of the faces, once.
TEST(PowerLawCoefficients, TimeWeightHalvesEveryCoefficient) {
  ExpectCleanChild([] {
    StartSmallCase("F 17 1\nF 61 0.5\n");
    // Runs through -1.3, -0.6, 0.1, 0.8 and 1.5, so both flow directions occur and no flux is
    // zero.
    for (int f = 1; f <= NoSurfaces; ++f) Fflux[f] = 0.7 * (f % 5) - 1.3;
    const std::vector<const Array1<double>*> six = {&Cae, &Caw, &Can, &Cas, &Cat, &Cab};
    // A weight of 0 leaves the coefficients unscaled, which gives the reference for the second
    // run.
    TimeWeight = 0.0;
    PowerLawCoefficientsActive(1, NoSurfaces);
    const auto full = Snapshot(six);
    TimeWeight = 0.5;
    PowerLawCoefficientsActive(1, NoSurfaces);
    const auto half = Snapshot(six);
    bool halved = true;
    // Exact comparison works because halving a double loses no digits here; scaling a coefficient
    // twice would give a quarter and fail.
    for (size_t i = 0; i < full.size(); ++i) halved = halved && half[i] == 0.5 * full[i];
    CHILD_EXPECT(halved);
  });
}

TEST(PowerLawCoefficients, HorizontalVectorCosine) {
  EXPECT_NEAR(HorizontalVectorCosine(1, 0, 0, 2), 0.0, 1e-15);
  EXPECT_NEAR(HorizontalVectorCosine(1, 1, 2, 2), 1.0, 1e-15);
  EXPECT_NEAR(HorizontalVectorCosine(3, 0, -1, 0), -1.0, 1e-15);
  // A vector of zero length has no direction; the result is 0 rather than a division by zero.
  EXPECT_EQ(HorizontalVectorCosine(0, 0, 1, 1), 0.0);
}

}  // namespace

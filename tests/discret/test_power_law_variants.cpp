// The sister variants of the coefficient assembly, PowerLawCoefficients and
// PowerLawCoefficientsSOU, against PowerLawCoefficientsActive on the small
// grid (3 x 2 columns of 1 m x 1 m, two layers of 0.5 m, Cgamma 1, Cgammaz
// 0.5) and on a row of seven 1 m cells without diffusion.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "discret/power_law_coefficients.h"
#include "discret/power_law_variants.h"
#include "discret_cases.h"
#include "model/model.h"
#include "second_order_cases.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

constexpr double kVariantTol = 1e-12;

using Routine = void (*)(int, int);

struct PowerLawVariantsCase {
  const char* name;
  std::function<void()> start;
  std::function<void()> set;
  Routine routine;
  std::function<void()> check;
  // The one face to assemble; 0 for all faces.
  int (*face)() = nullptr;
};

int W() { return SmallCell(1, 1, 1); }
int WTop() { return SmallCell(1, 1, 2); }

void Small() { StartSmallCase(kSecondOrderU); }
void SmallFirstOrder() { StartSmallCase(); }
void Richardson() { StartSmallCase(kSecondOrderU + kRichardson); }

void RowOfSeven() {
  StartRow({1, 1, 1, 1, 1, 1, 1});
  EastwardFlux(2.0);
}

void WestInflow() { Fflux[Csurfw[W()]] = 3.0; }
// The east face of the west bed cell, which that cell now sees as its west
// side; assembled alone, since the cell's own west face writes there too.
int Lateral() { return Csurfe[W()]; }
void LateralSeenAsWest() {
  Fflux[Lateral()] = 25.0;
  Ftype1[Lateral()] = 4;
}

const PowerLawVariantsCase kPowerLawVariantsCases[] = {
    // The first-order branch gives the inflow its cell's coefficient, 3.
    {"k variant: west inflow boundary face", Small, WestInflow, PowerLawCoefficients,
     [] { CHILD_EXPECT(Caw[W()] == 0.0); }},
    {"first-order branch: west inflow boundary face", SmallFirstOrder, WestInflow, PowerLawCoefficientsActive,
     [] { CHILD_EXPECT_NEAR(Caw[W()], 3.0, kVariantTol); }},
    {"k variant: upwind share by direction", Small, LateralSeenAsWest, PowerLawCoefficients,
     [] { CHILD_EXPECT_NEAR(Caw[W()], 25.5, kVariantTol); }, Lateral},
    {"first-order branch: upwind share by role", SmallFirstOrder, LateralSeenAsWest, PowerLawCoefficientsActive,
     [] { CHILD_EXPECT_NEAR(Caw[W()], 0.5, kVariantTol); }, Lateral},
    // D (v R)^2 against D max(A DensDamp2 R, MinGamma / gamma).
    {"k variant: density damping", Richardson, StableLayers, PowerLawCoefficients,
     [] { CHILD_EXPECT_NEAR(Cat[W()], 0.00172154, 1e-8); }},
    {"fixed weights: density damping", Richardson, StableLayers, PowerLawCoefficientsSOU,
     [] { CHILD_EXPECT_NEAR(Cat[W()], 0.0414915, 1e-7); }},
    {"fixed weights: row", RowOfSeven, nullptr, PowerLawCoefficientsSOU,
     [] {
       ExpectInteriorOfRow();
       // Its west neighbour has none beyond it: plain upwind, no share of
       // its own outflow.
       CHILD_EXPECT_NEAR(Caw[RowCell(2)], 2.0, kVariantTol);
       CHILD_EXPECT(Caww[RowCell(2)] == 0.0);
       CHILD_EXPECT(Caw[RowCell(1)] == 0.0);
     }},
    {"fixed weights: zero flux, F 76 2 3 0", [] { StartSmallCase(kSecondOrderU + "F 76 2 3 0\n"); },
     [] {
       // Left from an earlier equation: boundary faces clear them too.
       for (Array1<double>* a : {&Caee, &Caww, &Cann, &Cass, &Catt, &Cabb})
         for (int c = 1; c <= NoCells; ++c) (*a)[c] = 5.0;
     },
     PowerLawCoefficientsSOU,
     [] {
       CHILD_EXPECT_NEAR(Cae[W()], 0.5, kVariantTol);
       CHILD_EXPECT_NEAR(Can[W()], 0.5, kVariantTol);
       CHILD_EXPECT_NEAR(Cat[W()], 1.0, kVariantTol);
       CHILD_EXPECT_NEAR(Cab[WTop()], 1.0, kVariantTol);
       CHILD_EXPECT(Caw[W()] == 0.0 && Cab[W()] == 0.0);
       CHILD_EXPECT(AllSecondNeighboursZero());
     }},
};

TEST(PowerLawVariants, Cases) {
  for (const PowerLawVariantsCase& c : kPowerLawVariantsCases) {
    SCOPED_TRACE(c.name);
    ExpectCleanChild([&] {
      c.start();
      if (c.set) c.set();
      if (c.face)
        c.routine(c.face(), c.face());
      else
        c.routine(1, NoSurfaces);
      c.check();
    });
  }
}

}  // namespace

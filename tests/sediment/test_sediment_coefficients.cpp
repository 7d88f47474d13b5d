// Coefficients of the suspended-sediment equations on the fixture block with
// columns of 2 m x 2 m and cells of 0.1 m: the middle column's horizontal
// faces are 4 m2 with Fdist1 = Fdist2 = 0.05, every cell has Cgamma and
// Cgammaz 0.01, every face Fflux 0; fall velocity 0.02, "F 72" 0.001,
// TimeStep 60.  One row per setting.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/model.h"
#include "sediment/sediment_coefficients.h"
#include "sediment_case.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Absolute tolerance for values worked out by hand; near the largest, 120.4, it is about 70 times
// the spacing of doubles, so it admits rounding but no missing term.
constexpr double kSedimentCoefficientsTol = 1e-12;

// The middle column's cells from the bed up.
struct Column {
  int bottom, middle, top;
};

// Climbs from the bed through Ccellt. With nk = 3 the column has two cells, so top is meant for
// the rows with nk = 4; the test on m keeps a missing neighbour from being used as an index.
Column MiddleColumn() {
  const int b = BottomCell(3, 3);
  const int m = Ccellt[b];
  return {b, m, m > 0 ? Ccellt[m] : 0};
}

// The settings callback is handed to the block's start because SOUFlag[1] has to be set before the
// second-neighbour arrays are sized. The values below are written after the start and replace what
// it loaded; a row's own set function runs later still and may override them. Equation 7 makes
// SOUFlag[7] the flag that counts.
void StartCoefficientCase(const std::string& extra, int sizes, int nk, const std::function<void()>& settings) {
  StartSedimentBlock(2.0, 0.1 * (nk - 1), extra, nk, sizes, settings);
  for (int c = 1; c <= NoCells; ++c) Cgamma[c] = Cgammaz[c] = 0.01;
  for (int f = 1; f <= NoSurfaces; ++f) Fflux[f] = 0.0;
  FallVelocity[1] = 0.02;
  MinGamma = 0.001;
  TimeStep = 60.0;
  Equation = 7;
}

// The one-size routine fills Cat and Cab, the other CatSize and CabSize, so a check must read the
// arrays that match its number of sizes.
void Assemble() {
  if (NoSizes == 1)
    SedimentCoefficientsOneSize(1, NoSurfaces);
  else
    SedimentCoefficients(1, NoSurfaces);
}

// The callbacks run in the order beforeAllocation, set, assembly, check. The first two may be
// null, but check is called without a test and has to be given.
struct SedimentCoefficientsRow {
  const char* name;
  std::string control;
  int sizes = 1, nk = 3;
  std::function<void()> beforeAllocation;
  std::function<void(const Column&)> set;
  std::function<void(const Column&)> check;
};

const SedimentCoefficientsRow kRows[] = {
    {"one size: settling plus the F 72 floor", "", 1, 3, nullptr, nullptr,
     [](const Column& k) {
       // Settling carries 1000 x 0.02 x 4 = 80 kg/s down through the face. Diffusion would be 0.01
       // x 4 / 0.1 = 0.4, but at a Peclet number of 200 the power law cuts it to 0, which leaves
       // the floor 0.001 x 4 / 0.1 = 0.04.
       CHILD_EXPECT_NEAR(Cat[k.bottom], 80.04, kSedimentCoefficientsTol);
       CHILD_EXPECT_NEAR(Cab[k.middle], 0.04, kSedimentCoefficientsTol);
       // The water surface and the bed are boundary faces: convection only.
       CHILD_EXPECT_NEAR(Cat[k.middle], 80.0, kSedimentCoefficientsTol);
       CHILD_EXPECT(Cab[k.bottom] == 0.0);
     }},
    {"two sizes of 0.02 and 0.01 m/s", "", 2, 3, nullptr, [](const Column&) { FallVelocity[2] = 0.01; },
     [](const Column& k) {
       CHILD_EXPECT_NEAR(CatSize[1][k.bottom], 80.04, kSedimentCoefficientsTol);
       CHILD_EXPECT_NEAR(CatSize[2][k.bottom], 40.04, kSedimentCoefficientsTol);
       // The upward coefficient has no settling part, so both sizes show the same floor.
       CHILD_EXPECT_NEAR(CabSize[1][k.middle], 0.04, kSedimentCoefficientsTol);
       CHILD_EXPECT_NEAR(CabSize[2][k.middle], 0.04, kSedimentCoefficientsTol);
     }},
    {"lateral boundary faces", "", 1, 3, nullptr,
     [](const Column&) {
       // Fflux is positive towards the east: 3 enters at the west face and counts in Caw, 3 leaves
       // at the east face and adds nothing to Cae, and -3 there is an inflow again.
       Fflux[Csurfw[BottomCell(2, 3)]] = 3.0;
       Fflux[Csurfe[BottomCell(4, 3)]] = 3.0;
       Fflux[Csurfe[BottomCell(4, 2)]] = -3.0;
     },
     [](const Column&) {
       CHILD_EXPECT_NEAR(Caw[BottomCell(2, 3)], 3.0, kSedimentCoefficientsTol);
       CHILD_EXPECT(Cae[BottomCell(4, 3)] == 0.0);
       CHILD_EXPECT_NEAR(Cae[BottomCell(4, 2)], 3.0, kSedimentCoefficientsTol);
     }},
    {"no fall velocity: power-law factor 1 and the F 76 factors", "F 76 2 3 0\n", 1, 3, nullptr,
     [](const Column&) { FallVelocity[1] = 0.0; },
     [](const Column& k) {
       // 0.01 x 4 m2 x 10 / m x 3; side face 0.01 x 0.2 m2 x 0.5 / m x 2.
       CHILD_EXPECT_NEAR(Cat[k.bottom], 1.2, kSedimentCoefficientsTol);
       CHILD_EXPECT_NEAR(Cab[k.middle], 1.2, kSedimentCoefficientsTol);
       CHILD_EXPECT_NEAR(Cae[k.bottom], 0.002, kSedimentCoefficientsTol);
     }},
    {"a zero side diffusivity stays finite", "", 1, 3, nullptr,
     [](const Column& k) {
       // With Cgamma 0 the Peclet number of a side face would divide by zero. What remains is pure
       // upwind convection: the flux of 2 appears in the east neighbour's Caw, and no F 72 floor
       // is added at the side.
       for (int c = 1; c <= NoCells; ++c) Cgamma[c] = 0.0;
       Fflux[Csurfe[k.bottom]] = 2.0;
     },
     [](const Column& k) {
       bool finite = true;
       for (int c = 1; c <= NoCells; ++c)
         for (const Array1<double>* a : {&Cae, &Caw, &Can, &Cas, &Cat, &Cab}) finite = finite && std::isfinite((*a)[c]);
       CHILD_EXPECT(finite);
       CHILD_EXPECT(Cae[k.bottom] == 0.0);
       CHILD_EXPECT(Caw[Ccelle[k.bottom]] == 2.0);
     }},
    {"density damping from the temperature", "F 67 1\nF 40 1\nF 71 1\nF 76 1 1 1\n", 1, 3, nullptr,
     [](const Column& k) {
       FallVelocity[1] = 0.0;
       // Warmer water over colder is a stable layering, and the velocity in the middle cell
       // supplies the shear. Damping brings the coefficient from 0.4 down to about 0.103.
       Cwq[0][k.bottom] = 10.0;
       Cwq[0][k.middle] = 20.0;
       Cvelx[k.middle] = 0.1;
     },
     [](const Column& k) { CHILD_EXPECT_NEAR(Cat[k.bottom], 0.103120504877, 1e-10); }},
    {"density damping without a temperature: Ri = 0", "F 40 1\nF 71 1\nF 76 1 1 1\n", 1, 3, nullptr,
     [](const Column& k) {
       FallVelocity[1] = 0.0;
       Cvelx[k.middle] = 0.1;
     },
     [](const Column& k) { CHILD_EXPECT_NEAR(Cat[k.bottom], 0.4, kSedimentCoefficientsTol); }},
    {"second order: w = 1.5 on the uniform column, no time weighting", "F 61 0.5\n", 1, 4,
     [] { SOUFlag[1] = 1; }, [](const Column&) { SOUFlag[7] = 1; },
     [](const Column& k) {
       // The face value is 1.5 times the cell above less 0.5 times the one above that, hence 120.4
       // here and -0.5 x 80 = -40 in Catt. Halving by F 61 would have given 60.2.
       CHILD_EXPECT_NEAR(Cat[k.bottom], 0.4 + 1.5 * 80.0, kSedimentCoefficientsTol);
       CHILD_EXPECT_NEAR(Catt[k.bottom], -40.0, kSedimentCoefficientsTol);
       // The flux leaving through this cell's bottom face contains -40 times the top cell's
       // concentration, which returns as +40 in its Cat. Its own top face has no second cell
       // upstream and stays first order at 80.
       CHILD_EXPECT_NEAR(Cat[k.middle], 0.4 + 80.0 + 40.0, kSedimentCoefficientsTol);
       CHILD_EXPECT_NEAR(Cab[k.middle], 0.4, kSedimentCoefficientsTol);
       CHILD_EXPECT_NEAR(Cat[k.top], 80.0, kSedimentCoefficientsTol);
       CHILD_EXPECT_NEAR(Cae[k.bottom], 0.001, kSedimentCoefficientsTol);
     }},
    {"second order, two sizes: each size in its own rows", "", 2, 4, [] { SOUFlag[1] = 1; },
     [](const Column&) {
       SOUFlag[7] = 1;
       FallVelocity[2] = 0.01;
     },
     [](const Column& k) {
       CHILD_EXPECT_NEAR(CatSize[1][k.bottom], 0.4 + 1.5 * 80.0, kSedimentCoefficientsTol);
       CHILD_EXPECT_NEAR(CatSize[2][k.bottom], 0.4 + 1.5 * 40.0, kSedimentCoefficientsTol);
       CHILD_EXPECT_NEAR(CabSize[2][k.middle], 0.4, kSedimentCoefficientsTol);
       // Catt is not kept per size: after the call it holds the value of size 2, -0.5 x 40.
       CHILD_EXPECT_NEAR(Catt[k.bottom], -20.0, kSedimentCoefficientsTol);
     }},
    {"second-order flag without second-neighbour rows: the power law", "", 1, 3, nullptr,
     [](const Column&) { SOUFlag[7] = 1; },
     [](const Column& k) {
       CHILD_EXPECT(Caee.empty());
       CHILD_EXPECT_NEAR(Cat[k.bottom], 80.04, kSedimentCoefficientsTol);
     }},
    {"F 137: the multi-connection coefficients follow", "F 137 1\n", 1, 3, nullptr,
     [](const Column& k) {
       // The bottom cell faces two cells of its east neighbour.
       const int e = Ccelle[k.bottom];
       Cnomulte[k.bottom] = 2;
       Cmulte[k.bottom][0] = e;
     },
     [](const Column& k) {
       // The single east coefficient is cleared and its share goes to the two extra entries; all
       // fluxes are 0 here, so these are positive through diffusion alone.
       CHILD_EXPECT(Cae[k.bottom] == 0.0);
       CHILD_EXPECT(CaeExtra[k.bottom][0] > 0.0 && CaeExtra[k.bottom][1] > 0.0);
     }},
};

TEST(SedimentCoefficients, OneCallOverAllFaces) {
  for (const SedimentCoefficientsRow& row : kRows) {
    SCOPED_TRACE(row.name);
    ExpectCleanChild([&] {
      StartCoefficientCase(row.control, row.sizes, row.nk, row.beforeAllocation);
      const Column k = MiddleColumn();
      if (row.set) row.set(k);
      Assemble();
      row.check(k);
    });
  }
}

// The fixed order lets two assemblies be compared index by index. Lateral coefficients enter once
// per cell because the sizes share them.
std::vector<double> AllCoefficients() {
  std::vector<double> v;
  for (int c = 1; c <= NoCells; ++c) {
    for (const Array1<double>* a : {&Cae, &Caw, &Can, &Cas}) v.push_back((*a)[c]);
    if (NoSizes == 1) {
      v.push_back(Cat[c]);
      v.push_back(Cab[c]);
    } else {
      for (int k = 1; k <= NoSizes; ++k) v.push_back(CatSize[k][c]), v.push_back(CabSize[k][c]);
    }
  }
  return v;
}

// "F 61" 0.5 halves every coefficient of every cell once, the lateral ones
// shared by the sizes included; a steady run is not weighted.
TEST(SedimentCoefficients, TimeWeighting) {
  for (int sizes : {1, 2}) {
    SCOPED_TRACE(sizes);
    ExpectCleanChild([&] {
      StartCoefficientCase("", sizes, 3, nullptr);
      FallVelocity[2] = 0.01;
      // Gives fluxes of -1.3, -0.6, 0.1, 0.8 and 1.5 in turn, so both flow directions occur and no
      // face is without flow.
      for (int f = 1; f <= NoSurfaces; ++f) Fflux[f] = 0.7 * (f % 5) - 1.3;
      TimeWeight = 0.0;
      Assemble();
      const std::vector<double> full = AllCoefficients();
      TimeWeight = 0.5;
      Assemble();
      const std::vector<double> half = AllCoefficients();
      // A time step of 0 marks a steady run; TimeWeight stays at 0.5 to show that it is then
      // ignored.
      TimeStep = 0.0;
      Assemble();
      const std::vector<double> steady = AllCoefficients();
      bool halved = true, same = true;
      for (size_t i = 0; i < full.size(); ++i) {
        // Exact comparison works because multiplying by 0.5 does not round. Weighting the shared
        // lateral coefficients once per size would leave a quarter with two sizes and fail here.
        halved = halved && half[i] == 0.5 * full[i];
        same = same && steady[i] == full[i];
      }
      CHILD_EXPECT(halved);
      CHILD_EXPECT(same);
    });
  }
}

}  // namespace

// The second-order upwind branch of the coefficient assembly: exact for a
// linear field on uneven cells, and its cases on rows of one-cell columns and
// on the small grid (3 x 2 columns of 1 m x 1 m, two layers of 0.5 m,
// Cgamma 1, Cgammaz 0.5).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "discret/power_law_coefficients.h"
#include "discret/power_law_variants.h"
#include "discret/second_order_coefficients.h"
#include "discret_cases.h"
#include "model/model.h"
#include "second_order_cases.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

constexpr double kSecondOrderTol = 1e-12;

// Sum over the twelve neighbour and second-neighbour coefficients of cell c
// of a_nb (phi_nb - phi_c), phi = x of the cell centres (0 for a missing
// cell, so that a coefficient towards nothing shows).
double LinearFieldBalance(int c) {
  const auto x = [](int n) { return n >= 1 ? Cxcenter[n] : 0.0; };
  const struct {
    const Array1<double>& a;
    const Array1<double>& a2;
    const Array1<int>& next;
  } sides[] = {{Cae, Caee, Ccelle}, {Caw, Caww, Ccellw}, {Can, Cann, Ccelln},
               {Cas, Cass, Ccells}, {Cat, Catt, Ccellt}, {Cab, Cabb, Ccellb}};
  double sum = 0.0;
  for (const auto& s : sides) {
    const int n = s.next[c];
    const int nn = n >= 1 ? s.next[n] : 0;
    sum += s.a[c] * (x(n) - x(c)) + s.a2[c] * (x(nn) - x(c));
  }
  return sum;
}

// Cells 1, 2, 1, 3, 1, 2 and 1 m wide: the size-weighted extrapolation
// carries a linear field exactly, so each cell's balance is the outflow of
// its own width, -F (x_e - x_w) = -F width.
TEST(SecondOrderCoefficients, ExactForALinearFieldOnUnevenCells) {
  ExpectCleanChild([] {
    StartRow({1, 2, 1, 3, 1, 2, 1});
    EastwardFlux(2.0);
    PowerLawCoefficientsActive(1, NoSurfaces);
    const double widths[] = {1, 2, 1, 3, 1, 2, 1};
    for (int i = 3; i <= 6; ++i) CHILD_EXPECT_NEAR(LinearFieldBalance(RowCell(i)), -2.0 * widths[i - 1], kSecondOrderTol);
    CHILD_EXPECT_NEAR(Caw[RowCell(4)], 4.1666667, 1e-7);
    CHILD_EXPECT_NEAR(Caww[RowCell(4)], -0.6666667, 1e-7);

    // First order carries the upwind value: -F (x_P - x_W).  The solvers
    // leave the second-neighbour coefficients out for it.
    SOUFlag[1] = 0;
    for (Array1<double>* a : {&Caee, &Caww, &Cann, &Cass, &Catt, &Cabb})
      for (int c = 1; c <= NoCells; ++c) (*a)[c] = 0.0;
    PowerLawCoefficientsActive(1, NoSurfaces);
    CHILD_EXPECT_NEAR(LinearFieldBalance(RowCell(4)), -4.0, kSecondOrderTol);
  });
}

// The fixed weights of PowerLawCoefficientsSOU are exact where the cells are
// alike.
TEST(SecondOrderCoefficients, FixedWeightsExactOnEvenCells) {
  ExpectCleanChild([] {
    StartRow({1, 1, 1, 1, 1, 1, 1});
    EastwardFlux(2.0);
    PowerLawCoefficientsSOU(1, NoSurfaces);
    for (int i = 3; i <= 6; ++i) CHILD_EXPECT_NEAR(LinearFieldBalance(RowCell(i)), -2.0, kSecondOrderTol);
  });
}

struct SecondOrderCoefficientsCase {
  const char* name;
  std::function<void()> start;
  std::function<void()> set;
  std::function<void()> check;
};

void SecondOrderRowOfSeven() { StartRow({1, 1, 1, 1, 1, 1, 1}); }

// Three columns of 2 m x 1 m along j, F = 2 northward through the two
// interior faces.
void ColumnOfThree() {
  StartColumnsCase({2.0}, {1.0, 1.0, 1.0}, {0.0, 1.0}, kSecondOrderU + "F 72 0\n");
  for (int f = 1; f <= NoSurfaces; ++f)
    if (Fcell1[f] != 0 && Fcell2[f] != 0 && Ftype1[f] == 3) Fflux[f] = 2.0;
}
int ColumnCell(int j) { return SmallCell(1, j, 1); }

const SecondOrderCoefficientsCase kSecondOrderCoefficientsCases[] = {
    {"row: uniform cells", SecondOrderRowOfSeven, [] { EastwardFlux(2.0); },
     [] {
       ExpectInteriorOfRow();
       // Plain upwind from the first cell, plus the share of its own outflow.
       CHILD_EXPECT_NEAR(Caw[RowCell(2)], 3.0, kSecondOrderTol);
       CHILD_EXPECT(Caww[RowCell(2)] == 0.0);
       // Boundary faces add nothing in either pass.
       CHILD_EXPECT(Caw[RowCell(1)] == 0.0 && Caww[RowCell(1)] == 0.0);
       CHILD_EXPECT(Cae[RowCell(7)] == 0.0);
     }},
    {"row: FsideOpen between cells 3 and 4", SecondOrderRowOfSeven,
     [] {
       EastwardFlux(2.0);
       FsideOpen[Csurfe[RowCell(3)]] = 1;
     },
     [] {
       CHILD_EXPECT_NEAR(Caw[RowCell(4)], 1.0, kSecondOrderTol);
       CHILD_EXPECT(Caww[RowCell(4)] == 0.0);
       // Cell 5 still extrapolates from cells 4 and 3.
       CHILD_EXPECT_NEAR(Caw[RowCell(5)], 4.0, kSecondOrderTol);
     }},
    {"small grid at zero flux, F 76 2 3 0", [] { StartSmallCase(kSecondOrderU + "F 76 2 3 0\n"); }, nullptr,
     [] {
       const int w = SmallCell(1, 1, 1);
       CHILD_EXPECT_NEAR(Cae[w], 0.5, kSecondOrderTol);
       CHILD_EXPECT_NEAR(Cat[w], 1.0, kSecondOrderTol);
       CHILD_EXPECT_NEAR(Cab[SmallCell(1, 1, 2)], 1.0, kSecondOrderTol);
       CHILD_EXPECT_NEAR(Can[w], 0.5, kSecondOrderTol);
       CHILD_EXPECT(AllSecondNeighboursZero());
     }},
    {"density damping, F = 25 upward", [] { StartSmallCase(kSecondOrderU + kRichardson); },
     [] {
       StableLayers();
       Fflux[Csurft[SmallCell(1, 1, 1)]] = 25.0;
     },
     [] {
       // A = 0: the floor Fareas g s MinGamma.
       CHILD_EXPECT_NEAR(Cat[SmallCell(1, 1, 1)], 0.002, kSecondOrderTol);
       CHILD_EXPECT_NEAR(Cab[SmallCell(1, 1, 2)], 25.002, kSecondOrderTol);
     }},
    {"density damping at zero flux", [] { StartSmallCase(kSecondOrderU + kRichardson); }, StableLayers,
     [] { CHILD_EXPECT_NEAR(Cat[SmallCell(1, 1, 1)], 0.0414915, 1e-7); }},
    {"column of three, regular faces", ColumnOfThree, nullptr,
     [] {
       CHILD_EXPECT_NEAR(Cas[ColumnCell(3)], 3.0, kSecondOrderTol);
       CHILD_EXPECT_NEAR(Cass[ColumnCell(3)], -1.0, kSecondOrderTol);
       CHILD_EXPECT_NEAR(Cas[ColumnCell(2)], 3.0, kSecondOrderTol);
     }},
    {"column of three, mixed face into the third cell", ColumnOfThree,
     [] { Ftype1[Csurfn[ColumnCell(2)]] = 2; },
     [] {
       // UU's extent across i (1 m) against U's across j (0.5 m).
       CHILD_EXPECT_NEAR(Cas[ColumnCell(3)], 2.6666667, 1e-7);
       CHILD_EXPECT_NEAR(Cass[ColumnCell(3)], -0.6666667, 1e-7);
       CHILD_EXPECT_NEAR(Cas[ColumnCell(2)], 2.0, kSecondOrderTol);
       CHILD_EXPECT_NEAR(Caw[ColumnCell(2)], 0.6666667, 1e-7);
     }},
    {"flux against the orientation", SecondOrderRowOfSeven,
     [] {
       EastwardFlux(2.0);
       // The face between cells 3 and 4 seen by cell 4 as its east side.
       Ftype2[Csurfe[RowCell(3)]] = 2;
     },
     [] {
       CHILD_EXPECT(Cae[RowCell(4)] == 0.0 && Caee[RowCell(4)] == 0.0);
       CHILD_EXPECT(Caw[RowCell(4)] == 1.0);
     }},
};

TEST(SecondOrderCoefficients, Cases) {
  for (const SecondOrderCoefficientsCase& c : kSecondOrderCoefficientsCases) {
    SCOPED_TRACE(c.name);
    ExpectCleanChild([&] {
      c.start();
      if (c.set) c.set();
      PowerLawCoefficientsActive(1, NoSurfaces);
      c.check();
    });
  }
}

// DiffusionCoefficientsSOU takes no MinGamma bound where pass 1 does.
TEST(SecondOrderCoefficients, DiffusionWithoutTheLowerBound) {
  ExpectCleanChild([] {
    StartSmallCase(kSecondOrderU);
    for (int c = 1; c <= NoCells; ++c) Cgamma[c] = Cgammaz[c] = 0.0;
    const int w = SmallCell(1, 1, 1);
    PowerLawCoefficientsActive(1, NoSurfaces);
    // 0.001 over a face of 0.5 m2 at 1 m, and of 1 m2 at 0.5 m.
    CHILD_EXPECT_NEAR(Cae[w], 0.0005, kSecondOrderTol);
    CHILD_EXPECT_NEAR(Cat[w], 0.002, kSecondOrderTol);
    Caee[w] = 9.0;
    DiffusionCoefficientsSOU(1, NoSurfaces);
    CHILD_EXPECT(Cae[w] == 0.0 && Cat[w] == 0.0 && Caee[w] == 0.0);
  });
}

}  // namespace

/*
 * Sets up one-layer rows and a stratified column for the second-order coefficient tests, and
 * checks the coefficients they leave in the global arrays. StartRow comes first, since the other
 * row helpers find their cells and faces in the grid it builds.
 */
#include "second_order_cases.h"

#include <cmath>

#include "discret_cases.h"
#include "model/model.h"
#include "support/child.h"

namespace telvo::test {

void StartRow(const std::vector<double>& widths) {
  StartColumnsCase(widths, {1.0}, {0.0, 1.0}, kSecondOrderU + "F 72 0\n");
}

int RowCell(int i) { return SmallCell(i, 1, 1); }

void EastwardFlux(double F) {
  for (int f = 1; f <= NoSurfaces; ++f)
    if (Fcell1[f] != 0 && Fcell2[f] != 0 && Ftype1[f] == 2) Fflux[f] = F;
}

void ExpectInteriorOfRow() {
  // In a row of seven, only these cells have two neighbours to the west and one to the east.
  for (int i = 3; i <= 6; ++i) {
    CHILD_EXPECT_NEAR(Caw[RowCell(i)], 4.0, 1e-12);
    CHILD_EXPECT_NEAR(Caww[RowCell(i)], -1.0, 1e-12);
    CHILD_EXPECT(Cae[RowCell(i)] == 0.0 && Caee[RowCell(i)] == 0.0);
  }
}

void StableLayers() {
  const int bed = SmallCell(1, 1, 1), top = SmallCell(1, 1, 2);
  Cwq[0][bed] = 10.0;
  Cwq[0][top] = 20.0;
  Cvelx[top] = 0.1;
}

bool AllSecondNeighboursZero() {
  for (const Array1<double>* a : {&Caee, &Caww, &Cann, &Cass, &Catt, &Cabb})
    for (int c = 1; c <= NoCells; ++c)
      if ((*a)[c] != 0.0) return false;
  return true;
}

}  // namespace telvo::test

// Bed-slope transport on the 3 x 3 columns of 1 m with two cells of 0.5 m:
// flow of 0.5 m/s along x, k = 0.01 in the bottom cells, sand of 0.2 mm,
// concentration only in the centre bottom cell.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/model.h"
#include "sediment/bed_slope_load.h"
#include "sediment_case.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

void StartBed(int sizes) {
  StartSedimentColumns("", 3, sizes);
  SetColumnState(0.0, 0.5, 0.0, 0.5, 0.5);
  for (int b = 1; b <= NoColumns; ++b) Ckinen[Bcell[b]] = 0.01;
  for (int s = 1; s <= sizes; ++s) Diameter[s] = 0.0002;
  const int centre = BottomCell(3, 3);
  for (int s = 1; s <= sizes; ++s) Cconc[s][centre] = 0.001;
  // Every source a distinct value, so that any move shows.
  for (int c = 1; c <= NoCells; ++c) {
    Csource[c] = 1.0 + c;
    for (int s = 1; s <= sizes && sizes > 1; ++s) CsourceSize[s][c] = 2.0 + c;
  }
}

// The bed falls by 10 % toward +y: the bottom faces' upward normals lean
// that way.
void TiltBed() {
  const double n = std::sqrt(1.01);
  for (int b = 1; b <= NoColumns; ++b) {
    const int f = Csurfb[Bcell[b]];
    Fvec_x[f] = 0.0, Fvec_y[f] = 0.1 / n, Fvec_z[f] = 1.0 / n;
  }
}

std::vector<double> Row(const double* row) { return std::vector<double>(row, row + NoCells + 1); }

double Sum(const std::vector<double>& v) {
  double s = 0.0;
  for (double x : v) s += x;
  return s;
}

// Source moved from the centre bottom cell to its downslope neighbour:
// g u (0.5 m2 x 1000) C with g = 0.6 / r x 0.0995, r = √(300 k / τc).
double ExpectedShift() {
  const double tauC = 0.0002 * 0.047 * 1.65 * 9810.0;
  const double g = 0.6 / std::sqrt(3.0 / tauC) * std::sqrt(1.0 - 1.0 / 1.01);
  return g * 0.5 * 0.5 * 1000.0 * 0.001;
}

TEST(BedSlopeLoad, ALevelBedMovesNothing) {
  ExpectCleanChild([] {
    StartBed(1);
    const std::vector<double> before = Row(Csource.data());
    BedSlopeLoad(1);
    CHILD_EXPECT(Row(Csource.data()) == before);
  });
}

TEST(BedSlopeLoad, ACrossSlopeMovesSourceDownslope) {
  ExpectCleanChild([] {
    StartBed(1);
    TiltBed();
    const std::vector<double> before = Row(Csource.data());
    BedSlopeLoad(1);
    const int centre = BottomCell(3, 3), downslope = BottomCell(3, 4);
    CHILD_EXPECT(Ccelln[centre] == downslope && Cycenter[downslope] > Cycenter[centre]);
    const std::vector<double> after = Row(Csource.data());
    CHILD_EXPECT_NEAR(before[centre] - after[centre], ExpectedShift(), 1e-12);
    CHILD_EXPECT_NEAR(after[downslope] - before[downslope], ExpectedShift(), 1e-12);
    CHILD_EXPECT(ExpectedShift() > 1e-3);
    for (int c = 1; c <= NoCells; ++c)
      if (c != centre && c != downslope) CHILD_EXPECT(after[c] == before[c]);
    CHILD_EXPECT_NEAR(Sum(after), Sum(before), 1e-12);
  });
}

// A column with less than one grain of the size in layer 0, or a bottom
// cell without turbulence, gives nothing.
TEST(BedSlopeLoad, NoBedOrNoShearMovesNothing) {
  for (int variant = 0; variant < 2; ++variant) {
    SCOPED_TRACE(variant);
    ExpectCleanChild([&] {
      StartBed(1);
      TiltBed();
      const int col = ColumnAt(3, 3);
      if (variant == 0) BSedDistrib[0][0][col] = 0.0002 / 0.5 * 0.99;  // 0.99 grains
      else Ckinen[Bcell[col]] = 0.0;
      const std::vector<double> before = Row(Csource.data());
      BedSlopeLoad(1);
      CHILD_EXPECT(Row(Csource.data()) == before);
    });
  }
}

TEST(BedSlopeLoad, SeveralSizesChangeOnlyTheGivenSize) {
  ExpectCleanChild([] {
    StartBed(2);
    TiltBed();
    const std::vector<double> shared = Row(Csource.data()), first = Row(&CsourceSize[1][0]),
                              second = Row(&CsourceSize[2][0]);
    BedSlopeLoad(2);
    CHILD_EXPECT(Row(Csource.data()) == shared && Row(&CsourceSize[1][0]) == first);
    const int centre = BottomCell(3, 3);
    CHILD_EXPECT_NEAR(second[centre] - CsourceSize[2][centre], ExpectedShift(), 1e-12);
  });
}

}  // namespace

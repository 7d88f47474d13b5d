// The layer stack of "F 37" 3 on the fixture block with columns of 2 m x
// 2 m: three layers ("F 134" 4, top layer 2), Ta 0.002 ("F 106"), "F 26"
// 0.5, "F 11" 2.65, TimeStep 10, fall velocity 0.01.  A size settles x =
// C x 4 x 0.01 x 10 / (0.5 x 4) = 0.2 C m at the middle column, and a pick-up
// E erodes E x 0.001 x 10 / (0.5 x 4) = E x 0.005 m.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/model.h"
#include "sediment/bed_layers_stack.h"
#include "sediment_case.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

constexpr double kStackMassPerMetre = 5300.0;  // 4 m2 x 1000 x 0.5 x 2.65

struct StackLayer {
  double h, p, f[3];
};
struct Stack {
  StackLayer l[3];
};

int StackMiddle() { return ColumnAt(3, 3); }

void StartStackCase(int sizes) {
  StartSedimentBlockInMode(2.0, 1.0, 3, "F 134 4\nF 106 0.002\n", 11, sizes);
  CHILD_EXPECT(!BSizeChange.empty() && !BSolidFraction.empty() && !Bnolayers.empty());
  TimeStep = 10.0;
  for (int s = 1; s <= sizes; ++s) FallVelocity[s] = 0.01;
  for (int b = 1; b <= NoColumns; ++b) {
    Bnolayers[b] = 2;
    for (int l = 0; l <= 2; ++l) {
      BSedDistrib[l][0][b] = 0.01;
      BSolidFraction[l][b] = 0.5;
      for (int s = 1; s <= sizes; ++s) BSedDistrib[l][s][b] = 1.0 / sizes;
    }
  }
}

void SetStack(const Stack& st) {
  const int b = StackMiddle();
  for (int l = 0; l <= 2; ++l) {
    BSedDistrib[l][0][b] = st.l[l].h;
    BSolidFraction[l][b] = st.l[l].p;
    for (int s = 1; s <= NoSizes; ++s) BSedDistrib[l][s][b] = st.l[l].f[s];
  }
}

double Total(int b) { return BSedDistrib[0][0][b] + BSedDistrib[1][0][b] + BSedDistrib[2][0][b]; }

void ExpectStack(const Stack& want) {
  const int b = StackMiddle();
  for (int l = 0; l <= 2; ++l) {
    CHILD_EXPECT_NEAR(BSedDistrib[l][0][b], want.l[l].h, 1e-15);
    CHILD_EXPECT_NEAR(BSolidFraction[l][b], want.l[l].p, 1e-12);
    for (int s = 1; s <= NoSizes; ++s) CHILD_EXPECT_NEAR(BSedDistrib[l][s][b], want.l[l].f[s], 1e-12);
  }
}

struct BedStackRow {
  const char* name;
  int sizes;
  Stack bed;
  double x[3];  // settled (+) or eroded (-) thickness of each size
  Stack want;
  const char* setting;  // "F264": "F 264" -1
};

// One size, "F 264" -1: every layer 0.64, thickness x 0.5 / 0.64; the top
// (0.0015625) is then refilled to 0.002 from layer 1.
constexpr double kScaled = 0.01 * 0.5 / 0.64;

const BedStackRow kBedStack[] = {
    {"deposition into an empty top layer", 2,
     {{{0.0, 0.5, {0, 0.5, 0.5}}, {0.0, 0.5, {0, 0.5, 0.5}}, {0.0, 0.5, {0, 0.0, 0.0}}}}, {0, 0.002, 0.0},
     {{{0.0, 0.5, {0, 0.5, 0.5}}, {0.0, 0.5, {0, 0.5, 0.5}}, {0.002, 0.5, {0, 1.0, 0.0}}}}, nullptr},
    {"erosion of a size the top lacks comes from the layer below", 2,
     {{{0.01, 0.5, {0, 0.5, 0.5}}, {0.01, 0.5, {0, 0.5, 0.5}}, {0.002, 0.5, {0, 0.0, 1.0}}}}, {0, -0.001, 0.0},
     {{{0.01, 0.5, {0, 0.5, 0.5}}, {0.009, 0.5, {0, 0.004 / 0.009, 0.5 / 0.9}}, {0.002, 0.5, {0, 0.0, 1.0}}}},
     nullptr},
    {"a stack of exactly Ta makes no exchange", 2,
     {{{0.0, 0.5, {0, 0.5, 0.5}}, {0.0015, 0.5, {0, 0.5, 0.5}}, {0.0005, 0.5, {0, 1.0, 0.0}}}}, {0, 0.0, 0.0},
     {{{0.0, 0.5, {0, 0.5, 0.5}}, {0.0015, 0.5, {0, 0.5, 0.5}}, {0.0005, 0.5, {0, 1.0, 0.0}}}}, nullptr},
    {"a top layer Ta + 0.001 passes 0.001 down", 2,
     {{{0.01, 0.5, {0, 0.5, 0.5}}, {0.01, 0.5, {0, 0.0, 1.0}}, {0.003, 0.6, {0, 1.0, 0.0}}}}, {0, 0.0, 0.0},
     {{{0.01, 0.5, {0, 0.5, 0.5}},
       {0.011, 0.0056 / 0.011, {0, 0.0006 / 0.0056, 0.005 / 0.0056}},
       {0.002, 0.6, {0, 1.0, 0.0}}}},
     nullptr},
    {"a refill larger than the layer below takes only that layer", 2,
     {{{0.01, 0.5, {0, 0.5, 0.5}}, {0.0003, 0.5, {0, 0.0, 1.0}}, {0.0005, 0.5, {0, 1.0, 0.0}}}}, {0, 0.0, 0.0},
     {{{0.01, 0.5, {0, 0.5, 0.5}}, {0.0, 0.5, {0, 0.0, 1.0}}, {0.0008, 0.5, {0, 0.625, 0.375}}}}, nullptr},
    {"F 264 -1 with one size", 1,
     {{{0.01, 0.5, {0, 1.0}}, {0.01, 0.5, {0, 1.0}}, {0.002, 0.5, {0, 1.0}}}}, {0, 0.0},
     {{{kScaled, 0.64, {0, 1.0}},
       {kScaled - (0.002 - 0.002 * 0.5 / 0.64), 0.64, {0, 1.0}},
       {0.002, 0.64, {0, 1.0}}}},
     "F264"},
};

TEST(BedLayersStack, Table) {
  for (const BedStackRow& row : kBedStack) {
    SCOPED_TRACE(row.name);
    ExpectCleanChild([&] {
      StartStackCase(row.sizes);
      if (row.setting) {
        F264Option = -1;
        Diameter[1] = 0.001;
      }
      const int b = StackMiddle(), cell = Bcell[b];
      SetStack(row.bed);
      const double before = Total(b);
      for (int s = 1; s <= row.sizes; ++s) {
        if (row.x[s] > 0.0) Cconc[s][cell] = row.x[s] / 0.2;
        if (row.x[s] < 0.0) Berosion[s][b] = -row.x[s] / 0.005;
      }
      BedLayersStack();
      ExpectStack(row.want);
      CHILD_EXPECT_NEAR(BedMove[b], Total(b) - before, 1e-17);
      double x = 0.0;
      for (int s = 1; s <= row.sizes; ++s) {
        CHILD_EXPECT_NEAR(BSizeChange[s][b], row.x[s], 1e-17);
        CHILD_EXPECT_NEAR(SizeBedChangeMass[s], row.x[s] * kStackMassPerMetre, 1e-9);
        x += row.x[s];
      }
      CHILD_EXPECT_NEAR(BedChangeMass, x * kStackMassPerMetre, 1e-9);
      // Every other column has neither settling nor pick-up.
      for (int c = 1; c <= NoColumns; ++c)
        if (c != b) CHILD_EXPECT_NEAR(BedMove[c], row.setting ? 0.03 * (0.5 / 0.64 - 1.0) : 0.0, 1e-15);
    });
  }
}

// Erosion beyond every layer is dropped; the balance still counts it.
TEST(BedLayersStack, ErosionBeyondTheStackIsDropped) {
  ExpectCleanChild([] {
    StartStackCase(2);
    const int b = StackMiddle();
    SetStack({{{0.001, 0.5, {0, 0.5, 0.5}}, {0.0, 0.5, {0, 0.5, 0.5}}, {0.002, 0.5, {0, 0.5, 0.5}}}});
    Berosion[1][b] = 0.01 / 0.005;
    BedLayersStack();
    ExpectStack({{{0.0005, 0.5, {0, 0.0, 1.0}}, {0.0, 0.5, {0, 0.0, 1.0}}, {0.001, 0.5, {0, 0.0, 1.0}}}});
    CHILD_EXPECT_NEAR(BedMove[b], -0.0015, 1e-17);
    CHILD_EXPECT_NEAR(BedChangeMass, -0.01 * kStackMassPerMetre, 1e-9);
  });
}

// A column with no area, or no bottom cell, is skipped with BedMove 0.
TEST(BedLayersStack, ColumnsWithoutAreaOrCell) {
  ExpectCleanChild([] {
    StartStackCase(2);
    const int b = StackMiddle(), corner = ColumnAt(2, 2);
    Cconc[1][Bcell[b]] = 1.0;
    Cconc[1][Bcell[corner]] = 1.0;
    BedMove[b] = BedMove[corner] = 7.0;
    Barea[b] = 0.0;
    Bcell[corner] = 0;
    BedLayersStack();
    for (int c : {b, corner}) {
      CHILD_EXPECT(BedMove[c] == 0.0);
      CHILD_EXPECT(BSedDistrib[2][0][c] == 0.01 && BSedDistrib[2][1][c] == 0.5);
    }
    CHILD_EXPECT(BedChangeMass == 0.0);
  });
}

// AddDepositionToTopLayer and MergeBedLayers called alone.
TEST(BedLayersStack, DepositAndMerge) {
  ExpectCleanChild([] {
    StartStackCase(2);
    const int b = StackMiddle();
    // A deposit at "F 26" 0.5 into a top layer of solid fraction 0.25 is
    // twice as thick there.
    SetStack({{{0.01, 0.5, {0, 0.5, 0.5}}, {0.01, 0.5, {0, 0.5, 0.5}}, {0.002, 0.25, {0, 0.5, 0.5}}}});
    AddDepositionToTopLayer(b, 2, 0.001);
    CHILD_EXPECT_NEAR(BSedDistrib[2][0][b], 0.004, 1e-17);
    CHILD_EXPECT_NEAR(BSedDistrib[2][1][b], 0.25, 1e-15);
    CHILD_EXPECT_NEAR(BSedDistrib[2][2][b], 0.75, 1e-15);
    MergeBedLayers(2, 0, b, 0.002);
    CHILD_EXPECT_NEAR(BSedDistrib[2][0][b], 0.002, 1e-17);
    CHILD_EXPECT_NEAR(BSedDistrib[0][0][b], 0.012, 1e-17);
    CHILD_EXPECT_NEAR(BSolidFraction[0][b], (0.01 * 0.5 + 0.002 * 0.25) / 0.012, 1e-15);
    CHILD_EXPECT_NEAR(BSedDistrib[0][1][b], (0.25 * 0.002 * 0.25 + 0.5 * 0.01 * 0.5) / (0.0055), 1e-12);
  });
}

}  // namespace

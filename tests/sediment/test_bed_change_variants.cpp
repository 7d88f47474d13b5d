// The other two bed-change variants on the channel: the first treats the
// deep erosion before the other erosion and moves no point of another
// block; the third moves each point by the mean change around it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bed_channel.h"
#include "model/model.h"
#include "sediment/bed_change0.h"
#include "sediment/bed_change1.h"
#include "sediment/bed_change3.h"
#include "sediment_case.h"
#include "support/allocation_count.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

int ColumnOf(int i, int j) { return Ccolumn[(int)GridZ[i][j][0]]; }

// The channel without a rebuild ("F 99 1000", Iter 2), every floor far
// below, every column with 0.1 m over 0.5 m of bed and no change.
void LoadVariantCase(const std::string& extra = "") {
  LoadBedChannel("F 222 0\nF 99 1000\n" + extra);
  Iter = 2;
  CellFirst = 1, CellLast = NoCells, SurfStart = 1, SurfEnd = NoSurfaces;
  for (int i = 0; i < (int)GridPointValues.dim(1); ++i)
    for (int j = 0; j < (int)GridPointValues.dim(2); ++j) GridPointValues[3][i][j] = -10.0;
  BedMove.zero();
  for (int c = 1; c <= NoColumns; ++c) BSedDistrib[1][0][c] = 0.1, BSedDistrib[0][0][c] = 0.5;
}

double Change(int i, int j) { return GridPointValues[1][i][j]; }

// Columns A (10, 4) and B (11, 4) share the corners (10, 4) and (10, 3),
// which may sink 0.002 m; both erode 0.01 m.  B has only 0.01 m of bed
// left, so the first variant moves it first: B's shared corners reach
// their floor and its far corners take the rest (0.003 m), A's far corners
// everything it has left (0.005 m).  The default loop goes by position: A
// first.
TEST(BedChange1, TheDeepErosionReachesTheSharedFloorFirst) {
  for (int variant : {1, 0}) {
    SCOPED_TRACE(variant);
    ExpectCleanChild([variant] {
      LoadVariantCase();
      for (int j : {3, 4}) GridPointValues[3][10][j] = GridZ[10][j][1] - 0.002;
      const int b = ColumnOf(11, 4);
      BSedDistrib[1][0][b] = BSedDistrib[0][0][b] = 0.005;
      BedMove[ColumnOf(10, 4)] = BedMove[b] = -0.01;
      CHILD_EXPECT(variant == 1 ? BedChange1() : BedChange0());
      const double aFar = variant == 1 ? -0.005 : -0.003, bFar = variant == 1 ? -0.003 : -0.005;
      for (int j : {3, 4}) {
        CHILD_EXPECT_NEAR(Change(10, j), -0.002, 1e-9);
        CHILD_EXPECT_NEAR(Change(9, j), aFar, 1e-9);
        CHILD_EXPECT_NEAR(Change(11, j), bFar, 1e-9);
      }
      CHILD_EXPECT(std::fabs(BedMoveDefMove) < 1e-5);
    });
  }
}

// Deposition comes first: the column C (12, 4) fills the corners (11, *)
// that B then erodes from, 0.001 m above their floor at the start, so that
// B can take its whole share there.
TEST(BedChange1, DepositionBeforeErosion) {
  ExpectCleanChild([] {
    LoadVariantCase();
    for (int j : {3, 4}) GridPointValues[3][11][j] = GridZ[11][j][1] - 0.001;
    BedMove[ColumnOf(11, 4)] = -0.01;  // each corner 0.0025 in one pass
    BedMove[ColumnOf(12, 4)] = 0.01;
    CHILD_EXPECT(BedChange1());
    // B's corners (11, *) lose 0.0025 and C's deposit is kept there.
    for (int j : {3, 4}) {
      CHILD_EXPECT_NEAR(Change(11, j), 0.0, 1e-9);
      CHILD_EXPECT_NEAR(Change(10, j), -0.0025, 1e-9);
      CHILD_EXPECT_NEAR(Change(12, j), 0.0025, 1e-9);
    }
    CHILD_EXPECT(std::fabs(BedMoveDefMove) < 1e-5);
  });
}

// Its columns weigh their corners by area alone for "F 205" 7 to 10.
TEST(BedChange1, F205SevenToTenWeighNothing) {
  for (int option : {7, 8, 9, 10}) {
    SCOPED_TRACE(option);
    ExpectCleanChild([option] {
      LoadVariantCase();
      F205Option = option;
      BedMove[ColumnOf(10, 4)] = -0.01;
      CHILD_EXPECT(BedChange1());
      for (int i : {9, 10})
        for (int j : {3, 4}) CHILD_EXPECT_NEAR(Change(i, j), -0.0025, 1e-12);
    });
  }
}

// A column at the edge of B10 moves its own corners, not the coincident
// points of the block north of it.
TEST(BedChange1, NoPointOfAnotherBlockMoves) {
  ExpectCleanChild([] {
    LoadJoinedBlocks("F 99 1000\n");
    Iter = 2;
    BedMove[Ccolumn[(int)GridZ[5][11][0]]] = 0.01;
    CHILD_EXPECT(BedChange1());
    CHILD_EXPECT_NEAR(GridPointValues[1][5][11], 0.0025, 1e-12);
    CHILD_EXPECT(GridPointValues[1][5][12] == 0.0 && GridPointValues[1][4][12] == 0.0);
  });
}

// Every point moves by the mean change of the columns around it: 0.0025 m
// around a column eroding 0.01 m, held at a floor 0.001 m down; the points
// of four columns without cells stay.
TEST(BedChange3, PointsMoveByTheMeanChangeAroundThem) {
  ExpectCleanChild([] {
    LoadVariantCase();
    BedMove[ColumnOf(10, 4)] = -0.01;
    GridPointValues[3][10][4] = GridZ[10][4][1] - 0.001;
    for (int i : {30, 31})
      for (int j : {3, 4}) BedMove[ColumnOf(i, j)] = 0.004, GridZ[i][j][0] = 0.0;
    const double bed = GridZ[9][3][1];
    CHILD_EXPECT(BedChange3());
    CHILD_EXPECT_NEAR(Change(10, 4), -0.001, 1e-15);
    CHILD_EXPECT_NEAR(GridZ[10][4][1], bed - 0.001, 1e-15);
    for (auto [i, j] : {std::pair{9, 3}, {10, 3}, {9, 4}}) CHILD_EXPECT_NEAR(Change(i, j), -0.0025, 1e-15);
    CHILD_EXPECT_NEAR(Change(8, 3), 0.0, 1e-15);
    // (30, 3) has no cell around it; (29, 2) has one without a change.
    CHILD_EXPECT(Change(30, 3) == 0.0 && Change(29, 2) == 0.0);
  });
}

TEST(BedChangeVariants, LaterStepsAllocateNothing) {
  for (int variant : {1, 3}) {
    SCOPED_TRACE(variant);
    ExpectCleanChild([variant] {
      LoadVariantCase("F 99 1\n");
      for (int c = 1; c <= NoColumns; ++c) BedMove[c] = Bgridi[c] <= 26 ? 1e-4 : -1e-4;
      ExpectSecondCallAllocatesNothing("bed change", [variant] {
        ++Iter;
        CHILD_EXPECT(variant == 1 ? BedChange1() : BedChange3());
      });
    });
  }
}

}  // namespace

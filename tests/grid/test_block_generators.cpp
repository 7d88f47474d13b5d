// The grid editor's block generators: boundary lines, elliptic generation,
// smoothing and transfinite lines, on blocks set up as the editor leaves them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "grid/block_generators.h"
#include "model/model.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/grid_fixture.h"
#include "support/table_parts.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Every grid point's x, y and levels, to see what a routine changed.
struct GridCopy {
  // The whole storage of each array is copied flat, border lines included, so a comparison also
  // catches writes outside the block.
  std::vector<double> x, y, z;
  // The copy is taken at construction, so where a test declares its GridCopy decides what counts
  // as the state before; a temporary GridCopy() gives the state now.
  GridCopy() {
    x.assign(GridX.data(), GridX.data() + GridX.size());
    y.assign(GridY.data(), GridY.data() + GridY.size());
    z.assign(GridZ.data(), GridZ.data() + GridZ.size());
  }
  // Exact comparison of every number: a change by one rounding step counts as a change.
  bool operator==(const GridCopy&) const = default;
};

// A block on the start coordinates x = i, y = j, bed 0.5 j, surface 10.
void StraightBlock(int iFirst, int iLast, int jFirst, int jLast) {
  // The first indices name the line after the lowest points: iFirst = 2 and iLast = 11 give points
  // i = 1..11.
  FixtureBlock b;
  b.iFirst = iFirst, b.iLast = iLast, b.jFirst = jFirst, b.jLast = jLast;
  FillFixtureBlock(b, [](int i, int j) { return FixturePoint{(double)i, (double)j, 0.5 * j, 10.0}; });
}

double Z(int i, int j, int k = 1) { return GridZ[i][j][k]; }

// ---------------------------------------------------------------- boundary --

// Points i = 1..11, j = 1..6; corners at (0, 0), (20, 0), (20, 10), (0, 10)
// with beds 0, 2, 2, 0.
void BoundaryBlock() {
  // Only the corners move below. The other edge points stay on x = i, y = j, so a generator that
  // skipped one would leave it visibly off its line.
  StraightBlock(2, 11, 2, 6);
  // Each row holds i, j, x, y and bed; the indices are stored as doubles and cast back.
  const double corners[4][5] = {{1, 1, 0, 0, 0}, {11, 1, 20, 0, 2}, {11, 6, 20, 10, 2}, {1, 6, 0, 10, 0}};
  for (const auto& c : corners) {
    GridX[(int)c[0]][(int)c[1]] = c[2];
    GridY[(int)c[0]][(int)c[1]] = c[3];
    GridZ[(int)c[0]][(int)c[1]][1] = c[4];
  }
}

TEST(GenerateBoundary, StraightEvenlySpacedLinesBetweenTheCorners) {
  ExpectCleanChild([] {
    StartUpToAllocation("G 1 12 24 11 1\n");
    BoundaryBlock();
    const GridCopy before;
    CHILD_EXPECT(GenerateBoundary() == 0);
    CHILD_EXPECT(CurrentBlock == 1);
    for (int i = 1; i <= 11; ++i) {
      CHILD_EXPECT_NEAR(GridX[i][1], 2.0 * (i - 1), 1e-9);
      CHILD_EXPECT_NEAR(GridY[i][1], 0.0, 1e-9);
      // The bed rises from 0 to 2 over ten steps, so point i = 6 gets 1.0. It is interpolated
      // along the line just as x and y are.
      CHILD_EXPECT_NEAR(Z(i, 1), 0.2 * (i - 1), 1e-9);
      CHILD_EXPECT_NEAR(GridY[i][6], 10.0, 1e-9);
    }
    for (int j = 1; j <= 6; ++j) {
      CHILD_EXPECT_NEAR(GridX[1][j], 0.0, 1e-9);
      CHILD_EXPECT_NEAR(GridY[11][j], 2.0 * (j - 1), 1e-9);
      CHILD_EXPECT_NEAR(Z(11, j), 2.0, 1e-9);
    }
    // Inner points and every level above the bed as they were.
    const int nk = NoGridLinesK;
    // Inner points are compared exactly with the start values, since an untouched number has no
    // rounding to allow for.
    GridCopy after;
    for (int i = 2; i <= 10; ++i)
      for (int j = 2; j <= 5; ++j) CHILD_EXPECT(GridX[i][j] == i && GridY[i][j] == j && Z(i, j) == 0.5 * j);
    for (int i = 0; i <= NoGridLinesI + 1; ++i)
      for (int j = 0; j <= NoGridLinesJ + 1; ++j)
        for (int k = 2; k <= nk + 1; ++k) {
          const size_t at = ((size_t)i * (NoGridLinesJ + 2) + j) * (nk + 2) + k;
          CHILD_EXPECT(after.z[at] == before.z[at]);
        }
  });
}

// An anchor splits line j = 1 at point (5, 1), moved to (12, 1): whether a
// fixed point, a connection end, or a fixed point meant for another block.
TEST(GenerateBoundary, AnAnchorSplitsTheLine) {
  struct Case {
    const char* name;
    std::string control;
    std::function<void()> anchor;
  };
  // A connection is listed as i1, i2, j1, j2: {20, 5, 3, 1} joins (20, 3) to (5, 1), and {5, 20,
  // 1, 3} is the same pair with its ends swapped. Either end must anchor, and the far end lies
  // outside the block.
  const Case cases[] = {
      {"fixed point", "W 6 5 1\n", [] {}},
      {"connection end", "", [] { Connections[0] = {20, 5, 3, 1}, NoConnections = 1; }},
      {"other connection end", "", [] { Connections[0] = {5, 20, 1, 3}, NoConnections = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectCleanChild([&] {
      StartUpToAllocation("G 1 12 24 11 1\n" + c.control);
      BoundaryBlock();
      c.anchor();
      // Set after BoundaryBlock, which would put the point back on (5, 1).
      GridX[5][1] = 12.0, GridY[5][1] = 1.0;
      CHILD_EXPECT(GenerateBoundary() == 0);
      // Four equal steps lead from (0, 0) to (12, 1), 3 in x and 0.25 in y, then six from there to
      // (20, 0), 8/6 in x and -1/6 in y. The table is rounded to six decimals, hence the wider
      // tolerance.
      const double x[] = {0, 3, 6, 9, 12, 13.333333, 14.666667, 16, 17.333333, 18.666667, 20};
      const double y[] = {0, 0.25, 0.5, 0.75, 1, 0.833333, 0.666667, 0.5, 0.333333, 0.166667, 0};
      for (int i = 1; i <= 11; ++i) {
        CHILD_EXPECT_NEAR(GridX[i][1], x[i - 1], 1e-6);
        CHILD_EXPECT_NEAR(GridY[i][1], y[i - 1], 1e-6);
      }
    });
  }
}

// The end of a connection at (8, 1) anchors that point in the same way.
TEST(GenerateBoundary, ConnectionEndAtEight) {
  ExpectCleanChild([] {
    StartUpToAllocation("G 1 12 24 11 1\n");
    BoundaryBlock();
    Connections[0] = {8, 30, 1, 4};
    NoConnections = 1;
    // The anchor's bed of 5 lies above both corner beds, 0 and 2, so a bed interpolated straight
    // from corner to corner would not pass.
    GridX[8][1] = 10.0, GridY[8][1] = 2.0, GridZ[8][1][1] = 5.0;
    CHILD_EXPECT(GenerateBoundary() == 0);
    // Seven steps up to the anchor: point 4 gets x = 30/7, about 4.286. The three steps after it
    // cover the remaining 10 in x, so point 9 gets 13.333.
    for (int i = 1; i <= 8; ++i) {
      CHILD_EXPECT_NEAR(GridX[i][1], 10.0 * (i - 1) / 7, 1e-9);
      CHILD_EXPECT_NEAR(GridY[i][1], 2.0 * (i - 1) / 7, 1e-9);
      CHILD_EXPECT_NEAR(Z(i, 1), 5.0 * (i - 1) / 7, 1e-9);
    }
    for (int i = 8; i <= 11; ++i) CHILD_EXPECT_NEAR(GridX[i][1], 10.0 + 10.0 * (i - 8) / 3, 1e-9);
  });
}

// ---------------------------------------------------------------- elliptic --

const char* const EllipticGrid = "G 1 24 12 11 1\n";

// Points i = 1..21, j = 1..6 on x = i, y = j.
void EllipticBlock() { StraightBlock(2, 21, 2, 6); }

TEST(GenerateElliptic, AnEvenGridWithoutAttractionsStays) {
  ExpectCleanChild([] {
    StartUpToAllocation(EllipticGrid);
    EllipticBlock();
    CHILD_EXPECT(GenerateElliptic() == 0);
    CHILD_EXPECT(CurrentBlock == 1);
    double moved = 0.0;
    for (int i = 1; i <= 21; ++i)
      for (int j = 1; j <= 6; ++j) moved = std::max({moved, std::fabs(GridX[i][j] - i), std::fabs(GridY[i][j] - j)});
    CHILD_EXPECT(moved <= 1e-9);
  });
}

TEST(GenerateElliptic, ACrossSectionAttractsItsNeighbours) {
  ExpectCleanChild([] {
    StartUpToAllocation(std::string(EllipticGrid) + "W 7 2 10 0 1.0 0.5\n");
    EllipticBlock();
    const GridCopy before;
    CHILD_EXPECT(GenerateElliptic() == 0);
    // Columns 9 and 11 are both drawn towards line i = 10, but by slightly different amounts
    // (0.0322 and 0.0307), so each has its own expected value.
    CHILD_EXPECT_NEAR(GridX[9][3], 9.032177, 1e-6);
    CHILD_EXPECT_NEAR(GridX[11][3], 10.969321, 1e-6);
    for (int j = 2; j <= 5; ++j) CHILD_EXPECT(GridX[9][j] > 9 && GridX[11][j] < 11);
    for (int i = 1; i <= 21; ++i)
      for (int j = 1; j <= 6; ++j) {
        // The attraction acts along x only, so y keeps its value up to rounding, while the points
        // on the block's edge must keep x exactly.
        CHILD_EXPECT_NEAR(GridY[i][j], j, 1e-12);
        if (i == 1 || i == 21 || j == 1 || j == 6) CHILD_EXPECT(GridX[i][j] == i);
      }
    CHILD_EXPECT(GridCopy().z == before.z);
  });
}

TEST(GenerateElliptic, AFixedPointStaysWhileItsNeighboursMove) {
  ExpectCleanChild([] {
    StartUpToAllocation(std::string(EllipticGrid) + "W 7 2 10 0 1.0 0.5\nW 6 9 3\n");
    EllipticBlock();
    CHILD_EXPECT(GenerateElliptic() == 0);
    CHILD_EXPECT(GridX[9][3] == 9.0 && GridY[9][3] == 3.0);
    CHILD_EXPECT(GridX[9][2] > 9.0 && GridX[9][4] > 9.0);
  });
}

// Line j = 4 laid onto line j = 2: the points of line 3 have coinciding
// neighbours in j, where the weights are undefined.
TEST(GenerateElliptic, AZeroJacobianLeavesEveryCoordinateFinite) {
  ExpectCleanChild([] {
    StartUpToAllocation(std::string(EllipticGrid) + "W 7 2 10 0 1.0 0.5\n");
    EllipticBlock();
    for (int i = 1; i <= 21; ++i) GridX[i][4] = GridX[i][2], GridY[i][4] = GridY[i][2];
    CHILD_EXPECT(GenerateElliptic() == 0);
    for (int i = 1; i <= 21; ++i)
      for (int j = 1; j <= 6; ++j) CHILD_EXPECT(std::isfinite(GridX[i][j]) && std::isfinite(GridY[i][j]));
    // Every point of one place: h = 0, nothing moves.
    for (int i = 1; i <= 21; ++i)
      for (int j = 1; j <= 6; ++j) GridX[i][j] = GridY[i][j] = 0.0;
    CHILD_EXPECT(GenerateElliptic() == 0);
    for (int i = 1; i <= 21; ++i)
      for (int j = 1; j <= 6; ++j) CHILD_EXPECT(GridX[i][j] == 0.0 && GridY[i][j] == 0.0);
  });
}

// ------------------------------------------------- smoothing, transfinite --

TEST(SmoothBlockGrid, TheMeanOfTheDiagonalNeighbours) {
  for (const bool fixed : {false, true}) {
    SCOPED_TRACE(fixed ? "fixed point" : "free point");
    ExpectCleanChild([&] {
      StartUpToAllocation(std::string("G 1 12 24 11 1\n") + (fixed ? "W 6 2 2\n" : ""));
      // Points 1 to 3 each way, which leaves (2, 2) as the only inner point.
      StraightBlock(2, 3, 2, 3);
      GridX[2][2] = 5.0, GridY[2][2] = 5.0;
      CHILD_EXPECT(SmoothBlockGrid() == 0);
      CHILD_EXPECT(CurrentBlock == 1);
      // The diagonal neighbours have x = 1, 3, 1 and 3, mean 2, and the same in y. The point's own
      // 5 takes no part, and a fixed point keeps it.
      const double want = fixed ? 5.0 : 2.0;
      CHILD_EXPECT(GridX[2][2] == want && GridY[2][2] == want);
      CHILD_EXPECT(Z(2, 2) == 1.0);
    });
  }
}

TEST(Transfinite, LinesBetweenTwoBoundaryLines) {
  ExpectCleanChild([] {
    StartUpToAllocation("G 1 12 24 11 1\n");
    // Points i = 0..4, j = 0..4; the boundary lines j = 0 and j = 4 differ
    // in x, y and bed, and a fixed point moves all the same.
    FixtureBlock b;
    b.iFirst = 1, b.iLast = 4, b.jFirst = 1, b.jLast = 4;
    // The bed grows with the square of j, so a straight blend differs from the formula: at j = 2
    // it gives 2, halfway between 0 and 4, where the formula gives 1.
    auto boundary = [](int i, int j) { return FixturePoint{10.0 * i + j, 4.0 * j, 0.25 * j * j, 10.0}; };
    // Inner points, where neither index is a multiple of 4, start at 99, so one that is never
    // written fails the check.
    FillFixtureBlock(b, [&](int i, int j) { return i % 4 && j % 4 ? FixturePoint{99, 99, 99, 10} : boundary(i, j); });
    NoMovePointI[1] = 2, NoMovePointJ[1] = 2, NoMovePointCount = 1;
    CHILD_EXPECT(TransfiniteI() == 0);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) {
        // Four steps make c a multiple of 0.25, which a double holds exactly. For (1, 1), x = 0.75
        // * 10 + 0.25 * 14 = 11.
        const double c = 0.25 * j;
        const FixturePoint p0 = boundary(i, 0), p1 = boundary(i, 4);
        CHILD_EXPECT(GridX[i][j] == (1 - c) * p0.x + c * p1.x);
        CHILD_EXPECT(GridY[i][j] == (1 - c) * p0.y + c * p1.y);
        CHILD_EXPECT(Z(i, j) == (1 - c) * p0.bed + c * p1.bed);
      }
    // Wipes the first routine's results, so the checks below can only pass on what TransfiniteJ
    // writes itself.
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) GridX[i][j] = GridY[i][j] = GridZ[i][j][1] = 99;
    CHILD_EXPECT(TransfiniteJ() == 0);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) {
        // Now the blend runs between lines i = 0 and i = 4. At (1, 2) the bed is 1 on both and
        // stays 1, where TransfiniteI gave 2.
        const double c = 0.25 * i;
        const FixturePoint p0 = boundary(0, j), p1 = boundary(4, j);
        CHILD_EXPECT(GridX[i][j] == (1 - c) * p0.x + c * p1.x);
        CHILD_EXPECT(Z(i, j) == (1 - c) * p0.bed + c * p1.bed);
      }
  });
}

// ----------------------------------------------------------------- refusal --

class RefuseABlockOutsideTheGrid : public testing::TestWithParam<int> {};
TEST_P(RefuseABlockOutsideTheGrid, Part) {
  struct Routine {
    const char* name;
    int (*run)();
  };
  const Routine routines[] = {{"GenerateBoundary", GenerateBoundary},
                              {"GenerateElliptic", GenerateElliptic},
                              {"SmoothBlockGrid", SmoothBlockGrid},
                              {"TransfiniteI", TransfiniteI},
                              {"TransfiniteJ", TransfiniteJ}};
  struct Case {
    const char* name;
    std::function<void()> set;
    const char* text;
    // A refused call leaves CurrentBlock as it found it. At 0 the routines work on block 1, which
    // is why the message names block 1, and only a successful run stores that 1.
    int currentAfter;
  };
  const Case cases[] = {
      {"block 5 of 1", [] { CurrentBlock = 5; }, "Error: block 5 lies outside the G 1 grid", 5},
      {"IFirst 0", [] { Blocks[1].IFirst = 0; }, "Error: block 1 lies outside the G 1 grid", 0},
      {"JLast beyond nj + 1", [] { Blocks[1].JLast = 26; }, "Error: block 1 lies outside the G 1 grid", 0},
      {"no blocks", [] { NoBlocks = 0; }, "Error: block 1 lies outside the G 1 grid", 0},
  };
  size_t row = 0;
  for (const Routine& r : routines)
    for (const Case& c : cases) {
      // The row is counted before the skip, so the 20 combinations of routine and case have the
      // same numbers in every part.
      if (!InPart(row++, GetParam(), 6)) continue;
      SCOPED_TRACE(std::string(r.name) + ", " + c.name);
      ExpectCleanChild([&] {
        StartUpToAllocation("G 1 12 24 11 1\nW 7 2 5 0 1.0 0.5\n");
        StraightBlock(2, 11, 2, 11);
        // One displaced point, with the attraction above, gives the routines something to change
        // if they ran in spite of the refusal.
        GridX[5][5] = 7.0;
        // The damage comes after the block is filled, and the copy after the damage, so the
        // comparison covers the routine alone.
        c.set();
        const GridCopy before;
        CHILD_EXPECT(r.run() == -2);
        CHILD_EXPECT(GetMessageText() == c.text);
        CHILD_EXPECT(CurrentBlock == c.currentAfter);
        CHILD_EXPECT(GridCopy() == before);
      });
    }
}
// The range stops before 6, giving parts 0 to 5; its end must equal the part count passed to
// InPart, or some rows would never run.
INSTANTIATE_TEST_SUITE_P(BlockGenerators, RefuseABlockOutsideTheGrid, testing::Range(0, 6));

}  // namespace

// The grid editor's Surface and Sector generations as engine routines: the
// water surface from a strip of triangles through the surface points, and
// the grid points between the two last fixed points placed on an arc.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "grid/sector_grid.h"
#include "grid/surface_points.h"
#include "model/model.h"
#include "model/runstate.h"
#include "support/child.h"
#include "support/engine_stage.h"

using namespace telvo;
using namespace telvo::test;

namespace {

constexpr char kGrid[] = "G 1 12 12 11 1\n";

void SetSectorBlock(int b, int iFirst, int iLast, int jFirst, int jLast) {
  Blocks[b].IFirst = iFirst;
  Blocks[b].ILast = iLast;
  Blocks[b].JFirst = jFirst;
  Blocks[b].JLast = jLast;
  if (NoBlocks < b) NoBlocks = b;
}

void SetSurfacePoints(const std::vector<SurfacePoint>& points) {
  NoSurfacePoints = (int)points.size();
  for (size_t k = 0; k < points.size(); ++k) SurfacePoints[k + 1] = points[k];
}

double SectorTop(int i, int j) { return GridZ[i][j][NoGridLinesK]; }
double AboveTop(int i, int j) { return GridZ[i][j][NoGridLinesK + 1]; }
bool Near(double a, double b, double tol) { return std::fabs(a - b) < tol; }

// Every surface level of the grid arrays, to see what changed.
std::vector<double> Levels() { return std::vector<double>(GridZ.data(), GridZ.data() + GridZ.size()); }

}  // namespace

TEST(SurfaceFromPoints, PlaneOfTheTriangleInsideItOnly) {
  ExpectCleanChild([] {
    StartUpToAllocation(kGrid);
    SetSectorBlock(1, 1, 10, 1, 10);
    const double before = SectorTop(0, 5), outside = SectorTop(11, 5);
    SetSurfacePoints({{0.5, 0.5, 10}, {20.5, 0.5, 12}, {0.5, 20.5, 14}});
    CHILD_EXPECT(SurfaceFromPoints() == 0);
    CHILD_EXPECT(Near(SectorTop(5, 5), 11.35, 1e-9) && Near(AboveTop(5, 5), 11.35, 1e-9));
    CHILD_EXPECT(Near(SectorTop(1, 1), 10.15, 1e-9) && Near(SectorTop(10, 3), 11.45, 1e-9));
    // Lines i = 0 and j = 0 lie outside the triangle (x or y 0 < 0.5).
    for (int k = 0; k <= 10; ++k) CHILD_EXPECT(SectorTop(0, k) == before && SectorTop(k, 0) == before);
    CHILD_EXPECT(Near(SectorTop(10, 10), 12.85, 1e-9));
    // A point outside every block keeps its level.
    CHILD_EXPECT(SectorTop(11, 5) == outside);
  });
}

TEST(SurfaceFromPoints, EdgesLastTriangleAndEveryBlock) {
  ExpectCleanChild([] {
    StartUpToAllocation(kGrid);
    SetSectorBlock(1, 2, 5, 2, 5);   // grid points 1..5 x 1..5
    SetSectorBlock(2, 7, 10, 7, 10); // grid points 6..10 x 6..10
    const double before = SectorTop(6, 6);
    // Triangle 1 below x + y = 12 at level 1; triangle 2 above it, the
    // plane z = 1 + (x + y - 12) / 6.
    SetSurfacePoints({{0, 0, 1}, {12, 0, 1}, {0, 12, 1}, {12, 12, 3}});
    CHILD_EXPECT(SurfaceFromPoints() == 0);
    CHILD_EXPECT(SectorTop(1, 1) == 1 && SectorTop(5, 5) == 1);
    CHILD_EXPECT(Near(SectorTop(7, 7), 1 + 2.0 / 6, 1e-12) && Near(SectorTop(10, 10), 1 + 8.0 / 6, 1e-12));
    // On the edge the two triangles share: inside neither.
    CHILD_EXPECT(SectorTop(6, 6) == before && AboveTop(6, 6) == before);

    // A fifth point: triangle 3 through (0, 12), (12, 12), (12, -12) at
    // levels 1, 3, 9 (z = 4 + x / 6 - y / 4) also holds (5, 5) and (7, 7):
    // the later triangle decides.
    SetSurfacePoints({{0, 0, 1}, {12, 0, 1}, {0, 12, 1}, {12, 12, 3}, {12, -12, 9}});
    CHILD_EXPECT(SurfaceFromPoints() == 0);
    CHILD_EXPECT(Near(SectorTop(5, 5), 4 + 5.0 / 6 - 1.25, 1e-12) && Near(SectorTop(7, 7), 4 + 7.0 / 6 - 1.75, 1e-12));
    CHILD_EXPECT(SectorTop(1, 1) == 1);
  });
}

TEST(SurfaceFromPoints, TwoPointsAreRefused) {
  ExpectCleanChild([] {
    StartUpToAllocation(kGrid);
    SetSectorBlock(1, 1, 10, 1, 10);
    SetSurfacePoints({{0.5, 0.5, 10}, {20.5, 0.5, 12}});
    const std::vector<double> before = Levels();
    CHILD_EXPECT(SurfaceFromPoints() == TooFewSurfacePoints);
    CHILD_EXPECT(GetMessageText() == "At least 3 Surface points are required");
    const std::vector<double> after = Levels();
    CHILD_EXPECT(after == before);
  });
}

namespace {

void SetFixedPoints(const std::vector<std::pair<int, int>>& points) {
  NoMovePointCount = (int)points.size();
  for (size_t k = 0; k < points.size(); ++k) {
    NoMovePointI[k + 1] = points[k].first;
    NoMovePointJ[k + 1] = points[k].second;
  }
}

struct PlanCopy {
  std::vector<double> x, y;
  PlanCopy() : x(GridX.data(), GridX.data() + GridX.size()), y(GridY.data(), GridY.data() + GridY.size()) {}
  bool operator==(const PlanCopy&) const = default;
};

}  // namespace

// The two fixed points (2, 5) and (8, 5) on the start coordinates: a chord
// of 6 m; radius 3 or less gives the half circle about (5, 5).
TEST(SectorGrid, HalfCirclesBothSidesAndAppendedPoints) {
  ExpectCleanChild([] {
    StartUpToAllocation(kGrid);
    const double bed = GridZ[4][5][1];
    struct Case {
      const char* radius;
      int fixed;
      std::vector<std::pair<int, int>> given;
      double sign;  // y of the placed points: 5 + sign * (5 - y of the right side)
    };
    const Case cases[] = {
        {"3", 1, {{2, 5}, {8, 5}}, 1},
        {"3", 0, {{8, 5}, {2, 5}}, 1},  // either order: A is the lower i
        {"-3", 0, {{2, 5}, {8, 5}}, -1},
        {"  1.5", 0, {{2, 5}, {8, 5}}, 1},  // too small: the half circle
        {"", 0, {{2, 5}, {8, 5}}, 1},       // unreadable: 0
        {"abc", 0, {{2, 5}, {8, 5}}, 1},
    };
    const double s3 = 1.5 * std::sqrt(3.0);
    const double right[5][2] = {{5 - s3, 3.5}, {3.5, 5 - s3}, {5, 2}, {6.5, 5 - s3}, {5 + s3, 3.5}};
    for (const Case& c : cases) {
      for (int i = 1; i <= 10; ++i) GridX[i][5] = i, GridY[i][5] = 5;
      SetFixedPoints(c.given);
      double used = -1;
      const int r = SectorGrid(c.radius, c.fixed, used);
      const std::string what = std::string("radius '") + c.radius + "'";
      if (r != 0 || used != 3) ChildFail(__FILE__, __LINE__, what + ": result/radius");
      for (int k = 0; k < 5; ++k) {
        const double x = right[k][0], y = 5 + c.sign * (right[k][1] - 5);
        if (!Near(GridX[3 + k][5], x, 1e-6) || !Near(GridY[3 + k][5], y, 1e-6))
          ChildFail(__FILE__, __LINE__, what + ": point " + std::to_string(3 + k));
      }
      if (GridX[2][5] != 2 || GridX[8][5] != 8 || GridY[2][5] != 5 || GridY[8][5] != 5)
        ChildFail(__FILE__, __LINE__, what + ": the ends moved");
      if (NoMovePointCount != (c.fixed ? 7 : 2)) ChildFail(__FILE__, __LINE__, what + ": count");
    }
    // The last case's points were appended by the first: (3..7, 5).
    SetFixedPoints({{2, 5}, {8, 5}});
    double used;
    CHILD_EXPECT(SectorGrid("3", 1, used) == 0 && NoMovePointCount == 7);
    for (int k = 1; k <= 5; ++k) CHILD_EXPECT(NoMovePointI[2 + k] == 2 + k && NoMovePointJ[2 + k] == 5);
    // A point of the arc that is fixed already is not listed again: (4, 5)
    // before the ends, then (3, 5), (5, 5), (6, 5), (7, 5) appended.
    SetFixedPoints({{4, 5}, {2, 5}, {8, 5}});
    CHILD_EXPECT(SectorGrid("3", 1, used) == 0 && NoMovePointCount == 7);
    for (int k = 1; k <= NoMovePointCount; ++k)
      for (int m = k + 1; m <= NoMovePointCount; ++m)
        CHILD_EXPECT(NoMovePointI[k] != NoMovePointI[m] || NoMovePointJ[k] != NoMovePointJ[m]);
    CHILD_EXPECT(GridZ[4][5][1] == bed);
  });
}

// A radius larger than half the chord, along j: every placed point lies on
// the circle, equally spaced, on the right of the direction from A to B.
TEST(SectorGrid, LargerRadiusAlongJ) {
  ExpectCleanChild([] {
    StartUpToAllocation(kGrid);
    SetFixedPoints({{4, 8}, {4, 2}});
    double used;
    CHILD_EXPECT(SectorGrid("5", 0, used) == 0 && used == 5);
    // Chord (4, 2) to (4, 8): the centre lies at distance 4 on the left
    // (smaller x), at (0, 5); the arc bulges to larger x.
    double step = -1;
    for (int j = 2; j <= 7; ++j) {
      const double dx = GridX[4][j] - 0, dy = GridY[4][j] - 5;
      CHILD_EXPECT(Near(std::sqrt(dx * dx + dy * dy), 5, 1e-9));
      CHILD_EXPECT(GridX[4][j] >= 4);
      const double ex = GridX[4][j + 1] - GridX[4][j], ey = GridY[4][j + 1] - GridY[4][j];
      const double d = std::sqrt(ex * ex + ey * ey);
      if (step >= 0) CHILD_EXPECT(Near(d, step, 1e-9));
      step = d;
    }
    CHILD_EXPECT(Near(GridX[4][5], 5, 1e-9) && Near(GridY[4][5], 5, 1e-9));
    // Neighbours (n = 1): nothing placed, nothing appended.
    SetFixedPoints({{4, 8}, {5, 8}});
    const PlanCopy before;
    CHILD_EXPECT(SectorGrid("5", 1, used) == 0 && NoMovePointCount == 2 && PlanCopy() == before);
  });
}

TEST(SectorGrid, WarningsChangeNothing) {
  ExpectCleanChild([] {
    StartUpToAllocation(kGrid);
    struct Case {
      std::vector<std::pair<int, int>> given;
      int fixed;
      int warning;
      const char* text;
    };
    const Case cases[] = {
        {{{2, 5}}, 1, SectorTooFewFixedPoints, "At least two NoMovePoints has to be given"},
        {{{2, 5}, {8, 6}}, 1, SectorNotOnOneLine, "The two last NoMovePoints has to be on the same line"},
        {{{2, 5}, {2, 5}}, 0, SectorNotOnOneLine, "The two last NoMovePoints has to be on the same line"},
    };
    for (const Case& c : cases) {
      SetFixedPoints(c.given);
      const PlanCopy before;
      double used = -1;
      CHILD_EXPECT(SectorGrid("-4", c.fixed, used) == c.warning);
      CHILD_EXPECT(GetMessageText() == c.text && used == 4);
      CHILD_EXPECT(PlanCopy() == before && NoMovePointCount == (int)c.given.size());
    }
    // 19998 held, the last two (2, 5) and (8, 5): five more would pass 19999.
    NoMovePointCount = 19998;
    NoMovePointI[19997] = 2, NoMovePointJ[19997] = 5;
    NoMovePointI[19998] = 8, NoMovePointJ[19998] = 5;
    const PlanCopy before;
    double used;
    CHILD_EXPECT(SectorGrid("3", 1, used) == SectorTooManyFixedPoints);
    CHILD_EXPECT(GetMessageText() == "Error: Too many NoMovePoints, at most 19999");
    CHILD_EXPECT(PlanCopy() == before && NoMovePointCount == 19998);
    // Without "Fixed points" nothing is appended: the arc is placed.
    CHILD_EXPECT(SectorGrid("3", 0, used) == 0 && Near(GridY[5][5], 2, 1e-9) && NoMovePointCount == 19998);
  });
}

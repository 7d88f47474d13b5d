// The edge fitting after the depth-following rules (runs with "F 90" 1, so
// that the bed-column arrays exist): column numbers, the "F 102" 2 surface,
// the shoreline slides, the corner treatment and the edge classes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "grid/edge_fitting.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "support/child.h"
#include "support/column_blocks.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The point of corner k of the bottom cell of column (i, j).
int PointAt(int i, int j, int k) { return CornerPoint((int)GridZ[i][j][0], k); }

void FillB10With(const std::function<double(int, int)>& bed, double surface = 10.0,
                 const std::function<double(int)>& y = nullptr) {
  FillFixtureBlock(FixtureBlock{}, [&](int i, int j) {
    return FixturePoint{(double)i, y ? y(j) : (double)j, bed(i, j), surface};
  });
}

}  // namespace

// Column numbers i-major within each block, into the bottom cells and the
// bed-column table; rule 0 has no edge step.
TEST(EdgeFitting, ColumnNumbers) {
  for (int rule : {30, 0}) {
    SCOPED_TRACE(rule);
    ExpectCleanChild([rule] {
      StartGridCase("F 90 1\nF 64 " + std::to_string(rule) + "\n");
      FixtureBlock a;
      a.iLast = 4;
      a.jLast = 3;
      FixtureBlock b;
      b.block = 2;
      b.iLast = 3;
      b.jFirst = 6;
      b.jLast = 7;
      for (const FixtureBlock& f : {a, b})
        FillFixtureBlock(f, [](int i, int j) { return FixturePoint{(double)i, (double)j, 3.5, 10.0}; });
      CHILD_EXPECT(Unstructure() == 1 && NoCells == 70);
      const int columns[10][2] = {{2, 2}, {2, 3}, {3, 2}, {3, 3}, {4, 2}, {4, 3}, {2, 6}, {2, 7}, {3, 6}, {3, 7}};
      for (int n = 1; n <= 10; ++n) {
        const int i = columns[n - 1][0], j = columns[n - 1][1];
        const int bottom = (int)GridZ[i][j][0];
        if (rule == 30)
          CHILD_EXPECT(Ccolumn[bottom] == n && Bgridi[n] == i && Bgridj[n] == j);
        else
          CHILD_EXPECT(Ccolumn[bottom] == 0 && Bgridi[n] == 0);
      }
      CHILD_EXPECT(Ccolumn[0] == 0 && Bgridi[0] == (rule == 30) && Bgridj[0] == (rule == 30));
    });
  }
}

// "F 102" 2 raises the surface to the first "F 94" depth above the bed on
// lines i = IFirst - 1..ILast - 1 and j = JFirst..JLast only; grid point
// (0, 0) is zeroed unless a block starts at column (1, 1).
TEST(EdgeFitting, RaisedSurfaceAndTheGridCorner) {
  ExpectCleanChild([] {
    StartGridCase("F 90 1\nF 64 11\nF 102 2\n");
    FillB10With([](int, int) { return 10.0; });
    GridZ[0][0][1] = GridZ[0][0][NoGridLinesK] = 4.0;
    CHILD_EXPECT(Unstructure() == 1 && NoCells == 0);
    bool exact = true;
    for (int i = 1; i <= 11; ++i)
      for (int j = 1; j <= 11; ++j) {
        const bool raised = i <= 10 && j >= 2;
        exact = exact && GridZ[i][j][NoGridLinesK] == (raised ? 10.0 + 0.001 : 10.0) && GridZ[i][j][1] == 10.0;
      }
    CHILD_EXPECT(exact);
    CHILD_EXPECT(GridZ[0][0][1] == 0.0 && GridZ[0][0][NoGridLinesK] == 0.0);
  });
  ExpectCleanChild([] {
    StartGridCase("F 90 1\nF 64 11\n");
    FixtureBlock f;
    f.iFirst = f.jFirst = 1;
    FillFixtureBlock(f, [](int i, int j) { return FixturePoint{(double)i, (double)j, 3.5, 10.0}; });
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(GridZ[0][0][1] == 3.5 && GridZ[0][0][NoGridLinesK] == 10.0);
  });
}

// B10 with a dry line j = 1 (bed 11.0, surface 10.0): the dry corners of row
// 2 slide up their grid lines to the water's edge, 1/11 of the way (depths
// -1 and 10), or "F 89" of it.
TEST(EdgeFitting, DryLineSlides) {
  for (const char* f89 : {"", "F 89 0.05\n"}) {
    SCOPED_TRACE(f89);
    ExpectCleanChild([f89] {
      StartGridCase(std::string("F 90 1\nF 64 11\n") + f89);
      FillB10With([](int, int j) { return j == 1 ? 11.0 : 0.0; });
      CHILD_EXPECT(Unstructure() == 1 && NoCells == 900);
      const double y = *f89 ? 1.05 : 1.0 + 1.0 / 11.0;
      bool slid = true, kept = true;
      for (int i = 2; i <= 11; ++i)
        for (int c = (int)GridZ[i][2][0]; c > 0; c = Ccellt[c])
          for (int k : {1, 2, 5, 6}) {
            const int p = CornerPoint(c, k);
            slid = slid && std::fabs(Pointy[p] - y) <= 1e-6 && std::fabs(Pointx[p] - (k == 1 || k == 5 ? i - 1 : i)) <= 1e-12;
          }
      // Columns with four neighbours keep their grid points.
      for (int k = 1; k <= 4; ++k) {
        const int p = PointAt(6, 3, k);
        kept = kept && Pointx[p] == 6 + (k == 2 || k == 3 ? 0 : -1) && Pointy[p] == 3 + (k >= 3 ? 0 : -1);
      }
      CHILD_EXPECT(slid && kept);
      metric();
    });
  }
}

// The convex corner of a column without neighbours on two sides and the
// diagonal (the corner treatment is switched off with "F 235" 31).
TEST(EdgeFitting, ConvexCorners) {
  struct Case {
    const char* what;
    std::string control;
    std::function<double(int, int)> bed;
    std::function<double(int)> y;
    int i, j, k;  // the column and corner looked at
    double x0, y0;
  };
  const auto dryCorner = [](int i, int j) { return i == 1 && j == 1 ? 11.0 : 0.0; };
  const auto dryL = [](int i, int j) { return i <= 3 || j <= 3 ? 11.0 : 0.0; };
  const auto dryTriple = [](int i, int j) { return i + j <= 3 ? 11.0 : 0.0; };
  const Case cases[] = {
      {"both sides wet and as long: towards corner 4", "", dryCorner, nullptr, 2, 2, 1, 1.0, 1.0 + 1.0 / 11},
      {"the side to corner 2 shorter", "", dryCorner, [](int j) { return 2.0 * j; }, 2, 2, 1, 1.0 + 1.0 / 11, 2.0},
      {"a depth of 0 is not dry", "", [](int i, int j) { return i == 1 && j == 1 ? 10.0 : 0.0; }, nullptr, 2, 2, 1,
       1.0, 1.0},
      {"both sides dry: kept", "", dryL, nullptr, 4, 4, 1, 3.0, 3.0},
      {"both sides dry, F 102 4: the middle of corners 2 and 4", "F 102 4\n", dryL, nullptr, 4, 4, 1, 3.5, 3.5},
      {"F 102 4 keeps the block's own corner", "F 102 4\n", dryTriple, nullptr, 2, 2, 1, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectCleanChild([&c] {
      StartGridCase("F 90 1\nF 64 11\nF 235 31\n" + c.control);
      FillB10With(c.bed, 10.0, c.y);
      CHILD_EXPECT(Unstructure() == 1);
      const int p = PointAt(c.i, c.j, c.k);
      CHILD_EXPECT_NEAR(Pointx[p], c.x0, 1e-9);
      CHILD_EXPECT_NEAR(Pointy[p], c.y0, 1e-9);
      // The points above it move with it.
      bool along = true;
      for (int cell = (int)GridZ[c.i][c.j][0]; cell > 0; cell = Ccellt[cell]) {
        const int q = CornerPoint(cell, c.k + 4);
        along = along && Pointx[q] == Pointx[p] && Pointy[q] == Pointy[p];
      }
      CHILD_EXPECT(along);
    });
  }
}

TEST(EdgeFitting, CornerPull) {
  struct Case {
    double da, db, h, r;
  };
  const Case cases[] = {{0.004, 0.008, 0.01, 0.45}, {0.008, 0.009, 0.01, 0.72}, {-1.0, -0.5, 0.0, 0.45},
                        {0.0, 0.0, 0.0, 0.45}};
  for (const Case& c : cases) EXPECT_NEAR(CornerPull(c.da, c.db, c.h), c.r, 1e-12) << c.da << " " << c.db;
}

// Column (2, 2) at the block's corner with its corners 1, 2 and 4 dry: a
// corner below the bed collapses onto the nearer neighbour corner (the later
// one on a tie), a shallow one is pulled towards corner 3; a one-cell column
// gets its class.  "deep": surface 10.0, bed 9.9 and 11.0 at the dry points,
// "F 209" 10 (one cell per column).  "shallow": depths 0.002 and 0.0005 at the
// dry points, "F 102" 1 (h = 0.001).
TEST(EdgeFitting, CornerTreatment) {
  struct Case {
    const char* what;
    bool shallow;
    std::string control;
    double x1, y1;
    int edgeClass;
  };
  const Case cases[] = {
      {"collapse on a tie", false, "", 1.5, 2.0, 0},
      {"collapse with a class", false, "F 235 1\n", 1.5, 2.0, 1},
      {"several cells: no class", false, "F 235 1\nF 209 -1\n", 1.5, 2.0, 0},
      {"F 235 29 leaves one-cell columns", false, "F 235 29\n", 1.0, 1.0, 0},
      {"pull", true, "F 235 1\n", 1.55, 1.55, 1},
      {"F 245 collapses every corner", true, "F 245 1 1 0\n", 1.0 + 1.0 / 3, 2.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectCleanChild([&c] {
      StartGridCase("F 90 1\nF 64 11\n" + std::string(c.shallow ? "F 102 1\n" : "F 209 10\n") + c.control);
      if (c.shallow)
        FillB10With([](int i, int j) { return i + j <= 3 ? 10.0 - 0.0005 : 10.0 - 0.002; });
      else
        FillB10With([](int i, int j) { return i + j <= 3 ? 11.0 : 9.9; });
      CHILD_EXPECT(Unstructure() == 1);
      const int p = PointAt(2, 2, 1);
      CHILD_EXPECT_NEAR(Pointx[p], c.x1, 1e-9);
      CHILD_EXPECT_NEAR(Pointy[p], c.y1, 1e-9);
      CHILD_EXPECT(Ctrekant[(int)GridZ[2][2][0]] == c.edgeClass);
    });
  }
}

// "F 235" 14 lowers the bed points of a classed column, 23 its opposite one.
TEST(EdgeFitting, LoweredBedPoints) {
  struct Case {
    int mode;
    double adjacent, opposite;  // bottom z of corners 2 and 3 of column (2, 2)
  };
  const Case cases[] = {{1, 9.9995, 9.998}, {14, 9.999, 9.998}, {23, 9.9995, 9.997}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ExpectCleanChild([&c] {
      StartGridCase("F 90 1\nF 64 11\nF 102 1\nF 235 " + std::to_string(c.mode) + "\n");
      FillB10With([](int i, int j) { return i + j <= 3 ? 10.0 - 0.0005 : 10.0 - 0.002; });
      CHILD_EXPECT(Unstructure() == 1);
      CHILD_EXPECT_NEAR(Pointz[PointAt(2, 2, 2)], c.adjacent, 1e-9);
      CHILD_EXPECT_NEAR(Pointz[PointAt(2, 2, 3)], c.opposite, 1e-9);
    });
  }
}

// Cut cells side by side combine their classes; one-cell columns of a 3 x 3
// block, cell (i, j) = 3 (i - 1) + j.
TEST(EdgeFitting, CombinedClasses) {
  struct Set {
    int i, j, cls;
  };
  struct Case {
    const char* what;
    std::vector<Set> before;
    bool cutSouthWest;  // the cell at (1, 1) does not see its east neighbour
    std::vector<Set> after;
  };
  const Case cases[] = {
      {"1 with 2 east and 4 north", {{1, 1, 1}, {2, 1, 2}, {1, 2, 4}}, false, {{1, 1, 13}, {2, 1, 14}, {1, 2, 24}}},
      {"1 with 2 east", {{1, 1, 1}, {2, 1, 2}}, false, {{1, 1, 5}, {2, 1, 6}}},
      {"1 with 4 north and 3 beyond",
       {{1, 1, 1}, {1, 2, 4}, {2, 2, 3}},
       false,
       {{1, 1, 23}, {1, 2, 22}, {2, 2, 21}}},
      {"1 with 4 north", {{1, 1, 1}, {1, 2, 4}}, false, {{1, 1, 12}, {1, 2, 11}}},
      {"3 with 2 south and 4 west", {{2, 2, 3}, {2, 1, 2}, {1, 2, 4}}, false, {{2, 2, 19}, {2, 1, 18}, {1, 2, 20}}},
      {"3 with 2 south and 1 beyond",
       {{2, 2, 3}, {2, 1, 2}, {1, 1, 1}},
       true,
       {{2, 2, 17}, {2, 1, 16}, {1, 1, 15}}},
      {"a 2 made 6 by an earlier 1", {{2, 2, 3}, {2, 1, 2}, {1, 1, 1}}, false, {{2, 2, 3}, {2, 1, 6}, {1, 1, 5}}},
      {"3 with 2 south", {{2, 2, 3}, {2, 1, 2}}, false, {{2, 2, 8}, {2, 1, 7}}},
      {"3 with 4 west", {{2, 2, 3}, {1, 2, 4}}, false, {{2, 2, 9}, {1, 2, 10}}},
      {"2 and 4 start nothing", {{2, 1, 2}, {1, 2, 4}}, false, {{2, 1, 2}, {1, 2, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectCleanChild([&c] {
      AllocateForColumns(5, 5, 5);
      MakeColumnBlock(1, 1, 1, 3, 3, [](int, int) { return 1; });
      for (const Set& s : c.before) Ctrekant[3 * (s.i - 1) + s.j] = s.cls;
      if (c.cutSouthWest) Ccelle[1] = 0;
      CombineEdgeClasses();
      int expected[10] = {};
      for (const Set& s : c.after) expected[3 * (s.i - 1) + s.j] = s.cls;
      for (int cell = 1; cell <= 9; ++cell) CHILD_EXPECT(Ctrekant[cell] == expected[cell]);
    });
  }
}

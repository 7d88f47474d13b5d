// The routines the surface methods share: the direction weight, the column
// depth and Froude number, the cells around a grid point, the corner levels
// from column corrections, the smoothing and the coefficient check.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/model.h"
#include "support/child.h"
#include "surface/check_surface_coefficients.h"
#include "surface/column_depth_froude.h"
#include "surface/corner_cells.h"
#include "surface/corner_levels.h"
#include "surface/surface_limiter.h"
#include "surface_box.h"

using namespace telvo;
using namespace telvo::test;

TEST(SurfaceLimiter, WeightsByDirectionAndFroudeNumber) {
  const struct {
    int method;
    double x, F, want;
  } cases[] = {
      {0, -0.2, 1.5, 0.1},          // supercritical, upstream, at the joint of w
      {0, -0.1, 1.5, 0.025},        // 5 x^2 (F - 1)
      {0, -0.5, 3.0, 0.5},          // m = 1 from F = 2
      {0, 0.3, 1.5, 0.0},           // supercritical looks upstream only
      {0, 0.05, 0.5, 0.08},         // 0.03 + 10 x^2 (4 - 4F)
      {0, 0.5, 0.8, 0.53},          // 0.03 + x
      {0, -0.5, 0.5, 0.0},          // subcritical looks downstream only
      {0, 0.0, 0.5, 0.0},           // across
      {0, 0.7, 1.0, 0.0},           // critical: no weight
      {0, -0.7, 1.0, 0.0},
      {10, -0.5, 1.5, 0.75},        // "F 36" 10: m = F
      {10, 0.5, 0.5, 1.03},         // 0.03 + x / F
      {10, 0.5, 0.0, 0.03 + 50.0},  // F at rest counts as 0.01
  };
  const int kept = SurfaceAlgorithm;
  for (const auto& c : cases) {
    SurfaceAlgorithm = c.method;
    EXPECT_NEAR(SurfaceLimiter(c.x, c.F), c.want, 1e-12) << c.method << " " << c.x << " " << c.F;
  }
  SurfaceAlgorithm = kept;
}

// A one-cell column of height h and speed U; a column without cells gets 0.
TEST(ColumnDepthFroude, OneCellColumnAndADryColumn) {
  ExpectCleanChild([] {
    SurfaceBoxSize size;
    size.ni = 2;
    size.nj = 1;
    size.surface = 0.64;
    BuildSurfaceBox(size, "F 233 6\n", nullptr, [](int i, int) { return i == 2; });
    const int c = TopCell(2, 2);
    Cvelx[c] = 0.6;
    Cvely[c] = 0.8;
    Pres[c] = 123.0;
    CHILD_EXPECT(NoColumns == 2 && Bcell[2] == 0);
    Bfroude[2] = Bdepth[2] = Bpressure[2] = 7.0;
    ColumnDepthFroude(1, 2);
    CHILD_EXPECT_NEAR(Bdepth[1], 0.64, 1e-12);
    CHILD_EXPECT_NEAR(Bfroude[1], 1.0 / std::sqrt(9.81 * 0.64), 1e-12);
    CHILD_EXPECT_NEAR(Bpressure[1], 123.0, 1e-12);
    CHILD_EXPECT(Bdepth[2] == 0.0 && Bfroude[2] == 0.0 && Bpressure[2] == 0.0);
  });
}

// A corner whose number is missing in slot 0 is found again through the
// neighbours of the others; with one column only nothing completes it.
TEST(CornerCellsAroundPoint, CompletesMissingCornersInTheirOrder) {
  ExpectCleanChild([] {
    SurfaceBoxSize size;
    size.ni = size.nj = 2;
    size.layers = 2;
    BuildSurfaceBox(size);
    const int sw = StoredBottomCell(2, 2), nw = StoredBottomCell(2, 3), ne = StoredBottomCell(3, 3),
              se = StoredBottomCell(3, 2);
    CornerCells cc;
    for (int hidden = 0; hidden < 4; ++hidden) {
      const int at[4][2] = {{2, 2}, {2, 3}, {3, 3}, {3, 2}};
      GridZ[at[hidden][0]][at[hidden][1]][0] = 0.0;
      CHILD_EXPECT(CornerCellsAroundPoint(2, 2, 0, CornerTop::Bottom, cc) && cc.n == 3);
      CHILD_EXPECT(CornerCellsAroundPoint(2, 2, 1, CornerTop::Bottom, cc) && cc.n == 4);
      CHILD_EXPECT(cc.cell[SW] == sw && cc.cell[NW] == nw && cc.cell[NE] == ne && cc.cell[SE] == se);
      CHILD_EXPECT(cc.stored[hidden] == 0);
      CHILD_EXPECT(CornerCellsAroundPoint(2, 2, 1, CornerTop::AfterCompletion, cc));
      CHILD_EXPECT(cc.cell[SW] == sw + 1 && cc.cell[NE] == ne + 1 && cc.n == 4);
      GridZ[at[hidden][0]][at[hidden][1]][0] = (double)(hidden == 0 ? sw : hidden == 1 ? nw : hidden == 2 ? ne : se);
    }
    // The point beyond the block's corner has no stored cell: skipped.
    CHILD_EXPECT(!CornerCellsAroundPoint(0, 0, 2, CornerTop::Bottom, cc));
    // The north-east corner point of the block sees the one column SW of it.
    CHILD_EXPECT(CornerCellsAroundPoint(3, 3, 2, CornerTop::Bottom, cc) && cc.n == 1 && cc.cell[SW] == ne);
  });
}

// One column: each of its four corner points has one cell and moves by the
// relaxation times that cell's correction; the copy level follows.
TEST(CornerLevelsFromCorrections, OneCellPointsMoveByTheRelaxedCorrection) {
  ExpectCleanChild([] {
    SurfaceBoxSize size;
    size.ni = size.nj = 1;
    BuildSurfaceBox(size, "G 6 1 0 0 0.5 0.01\n");
    const int c = StoredBottomCell(2, 2);
    Cf[0] = 0.0;
    Cf[c] = 0.2;
    CornerLevelsFromCorrections();
    const int nk = NoGridLinesK;
    for (int i = 1; i <= 2; ++i)
      for (int j = 1; j <= 2; ++j) {
        CHILD_EXPECT_NEAR(GridZ[i][j][nk], 1.1, 1e-12);
        CHILD_EXPECT(GridZ[i][j][nk + 1] == GridZ[i][j][nk]);
      }
  });
}

// Factor 0 only copies the copy level to the surface level; a factor moves
// the inner rows towards their neighbours and leaves the first and last rows.
TEST(SmoothCornerLevels, FactorZeroCopiesAndInnerRowsAreSmoothed) {
  ExpectCleanChild([] {
    SurfaceBoxSize size;
    BuildSurfaceBox(size, "F 154 1 0.0\n");
    const int nk = NoGridLinesK;
    GridZ[2][2][nk + 1] = 1.5;
    SmoothCornerLevels();
    CHILD_EXPECT(GridZ[2][2][nk] == 1.5 && GridZ[3][3][nk] == 1.0);
    SurfaceSmoothFactor = 1.0;
    GridZ[2][2][nk] = GridZ[2][2][nk + 1] = 1.4;
    GridZ[1][2][nk] = GridZ[1][2][nk + 1] = 1.8;
    SmoothCornerLevels();
    // (2, 2) is an inner point: the mean of (1, 2), (2, 1), (3, 2), (2, 3).
    CHILD_EXPECT_NEAR(GridZ[2][2][nk], 0.25 * (1.8 + 1.0 + 1.0 + 1.0), 1e-12);
    // (2, 1) is the end point of its row: (1, 1), (3, 1) and the new (2, 2),
    // with 0.3333333.
    CHILD_EXPECT_NEAR(GridZ[2][1][nk], 0.3333333 * (1.0 + 1.0 + GridZ[2][2][nk]), 1e-12);
    // Rows i = 1 and i = ni + 1 = 4 are not smoothed.
    CHILD_EXPECT(GridZ[1][2][nk] == 1.8 && GridZ[4][2][nk] == 1.0);
  });
}

// Suspicious coefficients are reported only where the correction is not
// negligible.
TEST(CheckSurfaceCoefficients, ReportsOnlyCorrectionsThatMatter) {
  const std::string log = ExpectCleanChild([] {
    SurfaceBoxSize size;
    size.ni = 2;
    size.nj = 1;
    size.layers = 2;
    BuildSurfaceBox(size, "F 36 2\n");
    for (int c = 0; c <= NoCells; ++c) Cap[c] = 1.0, Cf[c] = 0.0;
    const int a = StoredBottomCell(2, 2), b = StoredBottomCell(3, 2);
    Cap[a] = 1e-20;  // its correction is 0: nothing
    Cf[b] = 0.5;
    Cae[b] = -1.0;
    Cf[b + 1] = 20.0;  // not a bottom cell
    Bfroude[Ccolumn[b]] = 0.25;
    CheckSurfaceCoefficients();
  });
  const std::string want =
      "Warning, strange values in surface algorithm, F 36 2, cell 3\n"
      "Cap, Cae, Caw, Cas, Can, Cf, Csource = 1.000000 -1.000000 0.000000 0.000000 0.000000 0.500000 0.000000\n"
      "Froude no.: 0.250000\n";
  EXPECT_TRUE(EndsWith(log, want)) << log;
  EXPECT_EQ(log.find("Warning"), log.rfind("Warning")) << log;
}

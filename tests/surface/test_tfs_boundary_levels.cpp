// The boundary levels of the structured-grid surface update on rows of
// columns of four 1 m cells: the friction-slope extrapolation, the `timei`
// levels and the least depth.
#include <gtest/gtest.h>

#include <cmath>

#include "column_block.h"
#include "model/model.h"
#include "support/child.h"
#include "surface/tfs_boundary_levels.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Group g on the east (side 2) or west (side 4) faces of the cells of column
// (i, j) of a block nx columns long.
void GroupOnColumn(int g, int inflow, int i, int j, int nx, int side) {
  DischargeGroup& d = DischargeGroups[g];
  d.Inflow = inflow;
  const int b = ColumnBottomCell(i, j, nx);
  for (int c = b; c <= b + 3; ++c) d.Surfaces[d.NoSurfaces++] = side == 2 ? Csurfe[c] : Csurfw[c];
}

double& Surface(int i, int j) { return GridZ[i][j][NoGridLinesK]; }

// A surface that falls along i by 0.01 m per line.
void SlopingSurface() {
  for (int i = 0; i <= NoGridLinesI + 1; ++i)
    for (int j = 0; j <= NoGridLinesJ + 1; ++j) Surface(i, j) = 4.0 - 0.01 * i;
}

}  // namespace

TEST(TfsBoundaryLevels, OutflowTakesTheLevelInsideLessOneCellsDrop) {
  ExpectCleanChild([] {
    StartColumnBlock(3, 1, "F 36 16\nW 1 50.0\n");
    GroupOnColumn(2, 0, 4, 2, 3, 2);
    const int top = ColumnBottomCell(4, 2, 3) + 3;
    CHILD_EXPECT(Fcell1[Csurfe[top]] == top && Ftype1[Csurfe[top]] == 2);
    Cvelx[top] = 0.6;
    Cvely[top] = 0.8;
    SlopingSurface();
    TfsFrictionEdgeLevels();
    const double d = 1.0 / (50.0 * 50.0 * std::pow(4.0, 1.333)) * 1.0;
    for (int j = 1; j <= 2; ++j) CHILD_EXPECT_NEAR(Surface(4, j), 4.0 - 0.03 - d, 1e-12);
    CHILD_EXPECT(Surface(1, 1) == 4.0 - 0.01);
  });
}

TEST(TfsBoundaryLevels, InflowTakesTheWeightedLevelOfItsOwnBlock) {
  // Columns in the row, and the share of the inward points inside the block.
  const struct {
    int nx;
    double weights[4];
  } cases[] = {
      {5, {0.5, 0.3, 0.15, 0.05}},
      {3, {0.5 / 0.95, 0.3 / 0.95, 0.15 / 0.95, 0.0}},
      {1, {1.0, 0.0, 0.0, 0.0}},  // two point lines: only the line inward of the edge
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nx);
    ExpectCleanChild([&] {
      StartColumnBlock(c.nx, 1, "F 36 16\nW 1 50.0\n");
      GroupOnColumn(1, 1, 2, 2, c.nx, 4);
      const int top = ColumnBottomCell(2, 2, c.nx) + 3;
      Cvelx[top] = 1.0;
      SlopingSurface();
      // Beyond the block: a level that would show if it were read.
      for (int j = 0; j <= NoGridLinesJ + 1; ++j) Surface(c.nx + 2, j) = 100.0;
      TfsFrictionEdgeLevels();
      // d is negative for an inflow: each point inward is raised by m |d|.
      const double d = 1.0 / (50.0 * 50.0 * std::pow(4.0, 1.333)) * 1.0;
      double want = 0.0;
      for (int m = 1; m <= 4; ++m) want += c.weights[m - 1] * (4.0 - 0.01 * (1 + m) + m * d);
      for (int j = 1; j <= 2; ++j) CHILD_EXPECT_NEAR(Surface(1, j), want, 1e-12);
    });
  }
}

TEST(TfsBoundaryLevels, OnlyTheLowestOutflowSlotGetsTheTimeiLevelAndTheLeastDepth) {
  ExpectCleanChild([] {
    StartColumnBlock(3, 2, "F 36 16\nF 17 10\n");
    CHILD_EXPECT(!TimeiLevel.empty());
    GroupOnColumn(3, 0, 4, 2, 3, 2);
    GroupOnColumn(5, 0, 4, 3, 3, 2);
    GroupOnColumn(1, 1, 2, 2, 3, 4);
    NoTimeiRows = 1;
    TimeiTimes[0] = 0.0;
    TimeiLevel[0] = 3.5;
    TimeiLevel2[0] = 3.75;
    TfsTimeiLevels();
    CHILD_EXPECT(Surface(4, 1) == 3.5 && Surface(4, 2) == 3.5);
    CHILD_EXPECT(Surface(4, 3) == 4.0);
    CHILD_EXPECT(Surface(1, 1) == 3.75 && Surface(1, 2) == 3.75 && Surface(1, 3) == 4.0);
    for (int j = 1; j <= 3; ++j) Surface(4, j) = 0.005;
    Surface(4, 1) = -0.2;  // dry: bed above the surface
    TfsOutflowMinDepth();
    CHILD_EXPECT(Surface(4, 2) == 0.02);
    CHILD_EXPECT(Surface(4, 1) == -0.2 && Surface(4, 3) == 0.005);
  });
}

TEST(TfsBoundaryLevels, TimeRowsOfTheLevelSeries) {
  ExpectCleanChild([] {
    StartColumnBlock(3, 1, "F 36 16\nF 17 10\n");
    GroupOnColumn(2, 0, 4, 2, 3, 2);
    const struct {
      int rows;
      double t, want;
    } cases[] = {
        {2, 50.0, 2.5}, {2, 100.0, 3.0}, {2, 250.0, 3.0}, {1, 50.0, 2.0}, {2, -100.0, 1.0},
    };
    for (const auto& c : cases) {
      NoTimeiRows = c.rows;
      TimeiTimes[0] = 0.0;
      TimeiLevel[0] = 2.0;
      TimeiTimes[1] = 100.0;
      TimeiLevel[1] = 3.0;
      stime = c.t;
      TfsTimeiLevels();
      if (std::fabs(Surface(4, 2) - c.want) > 1e-12)
        ChildFail(__FILE__, __LINE__, "t = " + std::to_string(c.t) + ": " + std::to_string(Surface(4, 2)));
    }
    // A level of 0 or less leaves the edge alone.
    NoTimeiRows = 1;
    TimeiLevel[0] = 0.0;
    Surface(4, 2) = 3.25;
    TfsTimeiLevels();
    CHILD_EXPECT(Surface(4, 2) == 3.25);
  });
}

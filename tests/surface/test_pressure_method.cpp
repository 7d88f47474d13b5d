// The default surface method: corner levels from the top-cell pressures,
// with its limits, two references and the regression variant.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/model.h"
#include "support/child.h"
#include "surface/corner_cells.h"
#include "surface/corner_levels_from_pressure.h"
#include "surface_box.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The reference of one update: the top cell of column (i, j), its level
// and pressure.
void OneReference(int i, int j, double z, double p) {
  iSurfLocal = TopCell(i, j);
  iSurfLocal2 = 0;
  ZRef = z;
  PresRef = p;
}

std::vector<double> Levels() {
  std::vector<double> z;
  for (int i = 0; i < GridZ.dim(0); ++i)
    for (int j = 0; j < GridZ.dim(1); ++j) z.push_back(SurfaceLevel(i, j));
  return z;
}

void SetLevels(const std::vector<double>& z) {
  size_t n = 0;
  for (int i = 0; i < GridZ.dim(0); ++i)
    for (int j = 0; j < GridZ.dim(1); ++j, ++n)
      GridZ[i][j][NoGridLinesK] = GridZ[i][j][NoGridLinesK + 1] = z[n];
}

}  // namespace

// One column: every corner point has the one top cell.  Its pressure above
// the reference in metres of water (0.000101937 per Pa), times the
// relaxation, moves the point from where it is towards ZRef plus that.
TEST(CornerLevelsFromPressure, OneCellPointsFollowTheirPressure) {
  const struct {
    const char* g6;
    double pressure, want;
  } cases[] = {
      {"G 6 1 0 0 1.0 0.01\n", 9810.0, 1.0 + 1.000002},
      {"G 6 1 0 0 1.0 0.01\n", 0.0, 1.0},
      {"G 6 1 0 0 0.5 0.01\n", 0.0, 0.5 * (1.0 + 0.7)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.g6);
    ExpectCleanChild([&] {
      SurfaceBoxSize size;
      size.ni = size.nj = 1;
      size.surface = 0.7;
      BuildSurfaceBox(size, c.g6);
      OneReference(2, 2, 1.0, 0.0);
      Pres[TopCell(2, 2)] = c.pressure;
      CornerLevelsFromPressure();
      for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 2; ++j) {
          CHILD_EXPECT_NEAR(SurfaceLevel(i, j), c.want, 1e-6);
          CHILD_EXPECT(GridZ[i][j][NoGridLinesK + 1] == SurfaceLevel(i, j));
        }
    });
  }
}

// "F 148" 0.01 on 10 m cells: no point ends more than 0.1 m from a
// neighbour it is compared with, however the pressures pull.
TEST(CornerLevelsFromPressure, SlopeLimitOnTenMetreCells) {
  ExpectCleanChild([] {
    SurfaceBoxSize size;
    size.ni = 4;
    size.nj = 3;
    BuildSurfaceBox(size, "F 148 0.01\n");
    OneReference(2, 2, 1.0, 0.0);
    for (int i = 2; i <= 5; ++i)
      for (int j = 2; j <= 4; ++j) Pres[TopCell(i, j)] = 3000.0 * std::sin(1.7 * i + 2.3 * j);
    CornerLevelsFromPressure();
    bool moved = false;
    for (int i = 1; i <= 5; ++i)
      for (int j = 1; j <= 4; ++j) {
        moved = moved || std::fabs(SurfaceLevel(i, j) - 1.0) > 0.05;
        if (i < 5) CHILD_EXPECT(std::fabs(SurfaceLevel(i + 1, j) - SurfaceLevel(i, j)) <= 0.1 + 1e-12);
        if (j < 4) CHILD_EXPECT(std::fabs(SurfaceLevel(i, j + 1) - SurfaceLevel(i, j)) <= 0.1 + 1e-12);
      }
    CHILD_EXPECT(moved);
  });
}

// "F 132" 1: at a corner speed of 2 m/s the depth stays at least 4 / 9.81 m
// however low the pressure.
TEST(CornerLevelsFromPressure, FroudeLimitKeepsTheCriticalDepth) {
  ExpectCleanChild([] {
    SurfaceBoxSize size;
    size.ni = size.nj = 1;
    BuildSurfaceBox(size, "F 132 1\n");
    OneReference(2, 2, 1.0, 0.0);
    const int c = TopCell(2, 2);
    Cvelx[c] = 1.2;
    Cvely[c] = -1.6;
    Pres[c] = -20000.0;
    CornerLevelsFromPressure();
    for (int i = 1; i <= 2; ++i)
      for (int j = 1; j <= 2; ++j) CHILD_EXPECT_NEAR(SurfaceLevel(i, j), 4.0 / 9.81, 1e-12);
  });
}

// Two references: a point at the first reference cell's centre takes the
// first reference alone, one at the second's the second alone.
TEST(CornerLevelsFromPressure, TwoReferencesWeightedByDistance) {
  ExpectCleanChild([] {
    SurfaceBoxSize size;
    size.ni = 3;
    size.nj = 1;
    BuildSurfaceBox(size);
    iSurfLocal = TopCell(2, 2);
    iSurfLocal2 = TopCell(4, 2);
    ZRef = 1.0;
    ZRef2 = 0.9;
    PresRef = 100.0;
    PresRef2 = 300.0;
    for (int c = 1; c <= NoCells; ++c) Pres[c] = 500.0;
    Cxcenter[iSurfLocal] = GridX[1][1], Cycenter[iSurfLocal] = GridY[1][1];
    Cxcenter[iSurfLocal2] = GridX[4][2], Cycenter[iSurfLocal2] = GridY[4][2];
    CornerLevelsFromPressure();
    CHILD_EXPECT_NEAR(SurfaceLevel(1, 1), 1.0 + 400 * 0.000101937, 1e-12);
    CHILD_EXPECT_NEAR(SurfaceLevel(4, 2), 0.9 + 200 * 0.000101937, 1e-12);
  });
}

// Wetting and drying ("F 236" 1) solves for the whole pressure, so still
// water under a level surface has 9810 times the depth of each top cell's
// centre there: half the thickness of the cell.  Beside a water's edge the
// top cells are thin; taken as a level difference, their smaller share of
// the weight lowered the points around them (here by up to 0.4 m, from a
// top cell 0.2 m thick beside one 1 m thick), bending the surface down to
// the bank.
// Compared at the surface, every point keeps its level; with one or two
// references alike.
TEST(CornerLevelsFromPressure, WholePressureKeepsStillWaterLevel) {
  for (bool twoReferences : {false, true}) {
    SCOPED_TRACE(twoReferences);
    ExpectCleanChild([twoReferences] {
      SurfaceBoxSize size;
      size.ni = 3;
      size.nj = 1;
      BuildSurfaceBox(size, "F 236 1 2.5 0.01 0.0\n");
      CHILD_EXPECT(CellActivityMode == 1);
      // A thin top cell in the last column, its centre 0.1 m below the
      // surface.
      Ckdist[TopCell(4, 2)] = 0.1;
      Czcenter[TopCell(4, 2)] = 0.9;
      for (int i = 2; i <= 4; ++i) Pres[TopCell(i, 2)] = 9810 * Ckdist[TopCell(i, 2)];
      OneReference(2, 2, 1.0, Pres[TopCell(2, 2)]);
      if (twoReferences) {
        iSurfLocal2 = TopCell(4, 2);
        ZRef2 = 1.0;
        PresRef2 = Pres[iSurfLocal2];
      }
      CornerLevelsFromPressure();
      for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 2; ++j) CHILD_EXPECT_NEAR(SurfaceLevel(i, j), 1.0, 1e-9);
    });
  }
}

// "F 143": samples that keep their pressure give, by their mean (2) or by
// their regression line at the current count (1, samples on a line), the
// levels of the pressure variant; each block's first row and column of
// points keeps its levels.
TEST(CornerLevelsFromPressure, RegressionVariantMatchesThePressureVariant) {
  for (int mode : {2, 1}) {
    SCOPED_TRACE(mode);
    ExpectCleanChild([mode] {
      SurfaceBoxSize size;
      size.ni = 3;
      size.nj = 3;
      BuildSurfaceBox(size, "F 143 1\n");
      iPres = jPres = 3;
      OneReference(3, 3, 1.0, 0.0);
      for (int i = 2; i <= 4; ++i)
        for (int j = 2; j <= 4; ++j) Pres[TopCell(i, j)] = 400.0 * i - 250.0 * j;
      PresRef = Pres[iSurfLocal];
      const std::vector<double> start = Levels();
      SurfTrendMode = 0;
      CornerLevelsFromPressure();
      const std::vector<double> pressure = Levels();
      SetLevels(start);
      SurfTrendMode = mode;
      RegCount = 4;
      for (int i = 2; i <= 4; ++i)
        for (int j = 2; j <= 4; ++j) {
          const double p = Pres[TopCell(i, j)];
          RegN[i][j] = 4;
          RegSumT[i][j] = RegSumT2[i][j] = 0;
          RegSumP[i][j] = RegSumTP[i][j] = 0.0;
          for (int t = 1; t <= 4; ++t) {
            const double sample = mode == 2 ? p : p + 10.0 * (t - 4);
            RegSumT[i][j] += t;
            RegSumT2[i][j] += t * t;
            RegSumP[i][j] += sample;
            RegSumTP[i][j] += t * sample;
          }
        }
      CornerLevelsFromPressure();
      const std::vector<double> regression = Levels();
      size_t n = 0;
      for (int i = 0; i < GridZ.dim(0); ++i)
        for (int j = 0; j < GridZ.dim(1); ++j, ++n) {
          const double want = i >= 2 && j >= 2 ? pressure[n] : start[n];
          CHILD_EXPECT_NEAR(regression[n], want, 1e-9);
        }
    });
  }
}

// The limiters of "F 178" on a block of 3 x 3 columns of four 1 m cells.
#include <gtest/gtest.h>

#include <cmath>

#include "column_block.h"
#include "model/model.h"
#include "support/child.h"
#include "surface/tfs_limiters.h"

using namespace telvo;
using namespace telvo::test;

namespace {

double& LimiterSurface(int i, int j) { return GridZ[i][j][NoGridLinesK]; }

void LimiterStartBlock(int limiter) {
  StartColumnBlock(3, 3, "F 36 16\n");
  F178Flag = limiter;
}

}  // namespace

TEST(TfsLimiters, FrictionCapSparesThePointsOfASupercriticalColumn) {
  ExpectCleanChild([] {
    LimiterStartBlock(1);
    for (int c = 1; c <= NoCells; ++c) {
      Cvelx[c] = 1.0;
      Croughness[c] = 0.05;
    }
    for (int k = 1; k <= NoColumns; ++k) Bfroude[k] = 0.3;
    // Column (2, 2), the first: supercritical.
    Bfroude[Ccolumn[1]] = 1.5;
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) LimiterSurface(i, j) = 4.5;
    TfsSaveLevels(1);
    TfsLimiters(1);
    // The points around column (2, 2) keep their level.
    for (int p = 0; p < 4; ++p) {
      const int i = p < 2 ? 1 : 2, j = p % 2 == 0 ? 1 : 2;
      CHILD_EXPECT(LimiterSurface(i, j) == 4.5);
    }
    // Elsewhere the cap is the friction level above the top face (4 m).
    const double M = 4.0 + std::pow(0.05, 0.333333) * 1.0 / (26.0 * 26.0 * std::pow(4.0, 1.333333)) *
                               std::sqrt(0.5 * 0.5 + 0.5 * 0.5);
    CHILD_EXPECT_NEAR(LimiterSurface(3, 3), M, 1e-12);
    CHILD_EXPECT_NEAR(LimiterSurface(4, 4), M, 1e-12);
  });
}

TEST(TfsLimiters, FrictionDropNeverRaisesALevel) {
  ExpectCleanChild([] {
    LimiterStartBlock(2);
    for (int c = 1; c <= NoCells; ++c) {
      Cvelx[c] = 0.3 + 0.01 * c;
      Croughness[c] = 0.05;
    }
    double before[5][5];
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) before[i][j] = LimiterSurface(i, j) = 4.0 - 0.02 * i + 0.003 * ((i * 7 + j * 3) % 5);
    TfsLimiters(1);
    bool lowered = false;
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) {
        CHILD_EXPECT(LimiterSurface(i, j) <= before[i][j]);
        lowered = lowered || LimiterSurface(i, j) < before[i][j];
      }
    CHILD_EXPECT(lowered);
  });
}

TEST(TfsLimiters, BandsAroundTheNeighbours) {
  const struct {
    int limiter;
    double z1, z2, point, want;
  } cases[] = {
      {3, 2.0, 2.0, 5.0, 3.0},  {3, 2.0, 2.0, -1.0, 1.0}, {3, 2.0, 2.0, 2.5, 2.5},
      {4, 1.0, 2.0, 0.0, 0.7},  {4, 1.0, 2.0, 9.0, 2.1},  {4, 2.0, 1.0, 1.5, 1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.point);
    ExpectCleanChild([&] {
      LimiterStartBlock(c.limiter);
      // 5 m lines: the two neighbours of a point are 10 m apart.
      for (int i = 0; i <= NoGridLinesI + 1; ++i)
        for (int j = 0; j <= NoGridLinesJ + 1; ++j) {
          GridX[i][j] = 5.0 * i;
          GridY[i][j] = 5.0 * j;
        }
      // Point (2, 2) along i between (1, 2) and (3, 2); the other points
      // at its new level, so that the second sweep keeps it.
      for (int i = 0; i <= 5; ++i)
        for (int j = 0; j <= 5; ++j) LimiterSurface(i, j) = c.want;
      LimiterSurface(1, 2) = c.z1;
      LimiterSurface(3, 2) = c.z2;
      LimiterSurface(2, 2) = c.point;
      TfsLimiters(1);
      CHILD_EXPECT_NEAR(LimiterSurface(2, 2), c.want, 1e-12);
    });
  }
}

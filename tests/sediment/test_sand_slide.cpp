// The sand slide: the pair relaxation on the channel (one size), the plane
// rotation on one 2 m column, the transfer through the bed layers with two
// sizes, and the layer routines of that transfer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/allocation_count.h"
#include "bed_channel.h"
#include "model/model.h"
#include "sediment/sand_slide.h"
#include "sediment/slide_transfer.h"
#include "sediment_case.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

TEST(SandSlide, OneSizeStepOnTheChannel) {
  for (bool floor : {false, true}) {
    SCOPED_TRACE(floor);
    ExpectCleanChild([&] {
      LoadBedChannel("F 56 50 0.1\n");
      double before[52][7] = {};
      for (int i = 1; i <= 51; ++i)
        for (int j = 1; j <= 6; ++j) {
          GridZ[i][j][1] = i >= 27 ? 0.8 : 0.0;
          GridPointValues[3][i][j] = floor ? GridZ[i][j][1] - 0.05 : -10.0;
          before[i][j] = GridZ[i][j][1];
        }
      const double volume = BedVolume();
      SandSlideLimit();
      CHILD_EXPECT_REL(BedVolume(), volume, 1e-12);
      for (int i = 1; i <= 51; ++i)
        for (int j = 1; j <= 6; ++j) {
          const double z = GridZ[i][j][1];
          CHILD_EXPECT_NEAR(GridPointValues[1][i][j], z - before[i][j], 1e-12);
          if (floor) {
            CHILD_EXPECT(z >= GridPointValues[3][i][j] - 1e-12);
            continue;
          }
          const double want = i <= 24 ? 0.0 : i >= 29 ? 0.8 : 0.1 + 0.2 * (i - 25);
          CHILD_EXPECT_NEAR(z, want, 1e-9);
          if (i > 1) CHILD_EXPECT(std::fabs(z - GridZ[i - 1][j][1]) <= 0.2 + 1e-9);
          if (j > 1) CHILD_EXPECT(std::fabs(z - GridZ[i][j - 1][1]) <= 0.2 + 1e-9);
        }
    });
  }
}

// The one wet column (3, 3) of the 2 m block: corners (2, *) west, (3, *) east.
void OneWetColumn() {
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j)
      if (i != 3 || j != 3) GridZ[i][j][0] = 0.0;
}

struct RotationCase {
  const char* control;
  double east;          // level of the east corners (the west ones at 0)
  double room;          // thickness above NonErodibleLevel
  double west2, east2;  // the levels afterwards
};

TEST(SandSlide, PlaneRotationOfOneColumn) {
  const RotationCase cases[] = {
      {"F 56 200 0.1\n", 0.4, 10.0, 0.1, 0.3},
      {"F 56 200 0.1\n", 0.4, 0.05, 0.0, 0.4},  // excess 0.56 not below the room
      {"F 56 200 0.1\n", 0.0, 10.0, 0.0, 0.0},  // flat: never rotated
      {"F 270 201 0.1 0.1\n", 0.4, 10.0, 0.1, 0.3},
      {"F 198 1\nF 56 0 1.0\n", 0.4, 10.0, 0.0, 0.4},
  };
  for (const RotationCase& k : cases) {
    SCOPED_TRACE(std::string(k.control) + std::to_string(k.room));
    ExpectCleanChild([&] {
      StartSedimentBlock(2.0, 1.0, k.control);
      OneWetColumn();
      for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
          GridZ[i][j][1] = i >= 3 ? k.east : 0.0;
          GridPointValues[3][i][j] = GridZ[i][j][1] - k.room;
          GridPointValues[1][i][j] = 0.0;
        }
      Cvelx.zero();
      Cvely.zero();
      SandSlideLimit();
      for (int j : {2, 3}) {
        CHILD_EXPECT_NEAR(GridZ[2][j][1], k.west2, 1e-12);
        CHILD_EXPECT_NEAR(GridZ[3][j][1], k.east2, 1e-12);
        CHILD_EXPECT_NEAR(GridPointValues[1][2][j], k.west2, 1e-12);
        CHILD_EXPECT_NEAR(GridPointValues[1][3][j], k.east2 - k.east, 1e-12);
      }
      const long long n = AllocationCount();
      SandSlideLimit();
      CHILD_EXPECT(AllocationCount() == n);
    });
  }
}

// Σ (T1 f1 + T0 f0) Barea of size s over the columns.
double SizeVolume(int s) {
  double v = 0.0;
  for (int b = 1; b <= NoColumns; ++b)
    v += (BSedDistrib[1][0][b] * BSedDistrib[1][s][b] + BSedDistrib[0][0][b] * BSedDistrib[0][s][b]) * Barea[b];
  return v;
}

TEST(SandSlide, TwoSizesThroughTheBedLayers) {
  ExpectCleanChild([] {
    StartSedimentColumns("F 56 1 0.1\n", 11, 2);
    SedThreshold = 0.1;
    for (int b = 1; b <= NoColumns; ++b) {
      BSedDistrib[1][0][b] = 0.1;
      BSedDistrib[0][0][b] = 0.5;
      BSedDistrib[1][1][b] = 0.1 + 0.08 * b, BSedDistrib[1][2][b] = 1.0 - BSedDistrib[1][1][b];
      BSedDistrib[0][1][b] = 0.9 - 0.07 * b, BSedDistrib[0][2][b] = 1.0 - BSedDistrib[0][1][b];
    }
    // A step of 0.3 m between the lines i = 2 and 3: each edge across it
    // 0.2 m steeper than its limit of 0.1 m.
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) {
        GridZ[i][j][1] = i >= 3 ? 0.3 : 0.0;
        GridPointValues[3][i][j] = -10.0;
      }
    const double volume = BedVolume(), s1 = SizeVolume(1), s2 = SizeVolume(2);
    SandSlideLimit();
    CHILD_EXPECT_REL(BedVolume(), volume, 1e-12);
    CHILD_EXPECT_REL(SizeVolume(1), s1, 1e-12);
    CHILD_EXPECT_REL(SizeVolume(2), s2, 1e-12);
    for (int b = 1; b <= NoColumns; ++b)
      for (int l = 0; l <= 1; ++l) CHILD_EXPECT_NEAR(BSedDistrib[l][1][b] + BSedDistrib[l][2][b], 1.0, 1e-12);
    // The interior edge (2, 3)-(3, 3), and every edge across the step, at the limit.
    for (int j = 1; j <= 4; ++j) CHILD_EXPECT_NEAR(GridZ[3][j][1] - GridZ[2][j][1], 0.1, 1e-12);
    CHILD_EXPECT_NEAR(GridZ[3][3][1], 0.2, 1e-12);
  });
}

struct LayerCase {
  const char* name;
  bool erode;
  double top, l1, l0, t;
  double want_l1, want_l0, want_f1, want_f0, want_taken;  // size 1 fractions; volume of size 1 taken
};

TEST(SlideTransfer, ErodeAndDepositTable) {
  // Active fractions 0.3/0.7, inactive 0.6/0.4, a deposit of size 1 only.
  const LayerCase cases[] = {
      {"erode more than the active layer", true, 0.1, 0.02, 0.5, 0.05, 0.02, 0.48, 0.6, 0.6, 0.006},
      {"erode with a thin inactive layer", true, 0.1, 0.1, 0.01, 0.05, 0.06, 0.0, 0.35, 0.6, 0.015},
      {"deposit that fits under the top", false, 0.1, 0.05, 0.5, 0.03, 0.08, 0.5, 0.5625, 0.6, 0.0},
      {"deposit thicker than the top", false, 0.1, 0.1, 0.5, 0.15, 0.1, 0.65, 1.0, 0.38 / 0.65, 0.0},
      {"active layer above the top", false, 0.1, 0.15, 0.5, 0.02, 0.1, 0.57, 0.44, 0.321 / 0.57, 0.0},
  };
  for (const LayerCase& k : cases) {
    SCOPED_TRACE(k.name);
    ExpectCleanChild([&] {
      StartSedimentColumns("", 11, 2);
      SedThreshold = k.top;
      const int b = 5;
      CHILD_EXPECT_NEAR(Barea[b], 1.0, 1e-12);
      BSedDistrib[1][0][b] = k.l1, BSedDistrib[0][0][b] = k.l0;
      BSedDistrib[1][1][b] = 0.3, BSedDistrib[1][2][b] = 0.7;
      BSedDistrib[0][1][b] = 0.6, BSedDistrib[0][2][b] = 0.4;
      for (double& v : SlideSizeVolumes) v = 0.0;
      if (k.erode) {
        ErodeFromColumn(b, k.t);
      } else {
        SlideSizeVolumes[1] = 1.0;
        DepositOnColumn(b, k.t);
      }
      CHILD_EXPECT_NEAR(BSedDistrib[1][0][b], k.want_l1, 1e-12);
      CHILD_EXPECT_NEAR(BSedDistrib[0][0][b], k.want_l0, 1e-12);
      CHILD_EXPECT_NEAR(BSedDistrib[1][1][b], k.want_f1, 1e-12);
      CHILD_EXPECT_NEAR(BSedDistrib[0][1][b], k.want_f0, 1e-12);
      for (int l = 0; l <= 1; ++l) CHILD_EXPECT_NEAR(BSedDistrib[l][1][b] + BSedDistrib[l][2][b], 1.0, 1e-12);
      if (k.erode) CHILD_EXPECT_NEAR(SlideSizeVolumes[1], k.want_taken, 1e-15);
    });
  }
}

TEST(SlideTransfer, TopThicknessOfTheRun) {
  ExpectCleanChild([] {
    StartSedimentColumns("", 11, 2);
    Diameter[1] = 0.004, Diameter[2] = 0.001;
    SedThreshold = 0.0;
    CHILD_EXPECT(SlideTopThickness() == 0.004);
    SedThreshold = 0.1;
    CHILD_EXPECT(SlideTopThickness() == 0.1);
  });
}

// An active layer thinner than dz / 4 gives only itself: the higher point
// falls by what was taken, not by dz.
TEST(SlideTransfer, ThinActiveLayerMovesWhatItGives) {
  ExpectCleanChild([] {
    StartSedimentColumns("", 11, 2);
    SedThreshold = 0.1;
    for (int b = 1; b <= NoColumns; ++b) {
      BSedDistrib[1][0][b] = 0.01, BSedDistrib[0][0][b] = 0.0;
      BSedDistrib[1][1][b] = 0.5, BSedDistrib[1][2][b] = 0.5;
    }
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) GridPointValues[1][i][j] = 0.0;
    const double zh = GridZ[3][3][1], zl = GridZ[2][3][1];
    // North edge of column (3, 3): H = (3, 3), L = (2, 3).
    const int c = ColumnAt(3, 3), n = ColumnAt(3, 4), e = ColumnAt(4, 3), ne = ColumnAt(4, 4);
    const int w = ColumnAt(2, 3), nw = ColumnAt(2, 4);
    SlideMoveMaterial(0.2, c, n, e, ne, w, nw, 3, 3, 2, 3);
    // 4 V / A with V = 4 x 0.01 m3 and A = 4 m2 on either side.
    CHILD_EXPECT_NEAR(GridZ[3][3][1], zh - 0.04, 1e-15);
    CHILD_EXPECT_NEAR(GridZ[2][3][1], zl + 0.04, 1e-15);
    CHILD_EXPECT_NEAR(GridPointValues[1][3][3], -0.04, 1e-15);
    CHILD_EXPECT_NEAR(SlideSizeVolumes[0], 0.04, 1e-15);
    const long long count = AllocationCount();
    SlideMoveMaterial(0.2, c, n, e, ne, w, nw, 3, 3, 2, 3);
    CHILD_EXPECT(AllocationCount() == count);
  });
}

}  // namespace

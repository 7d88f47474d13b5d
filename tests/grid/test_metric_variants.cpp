// The optional steps of the geometry on two columns of two cells each
// (cells 1, 2 in column (2,2) and 3, 4 in column (3,2); 1 m x 1 m x 0.5 m).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "grid/metric.h"
#include "model/model.h"
#include "support/cell_box.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

struct Variant {
  const char* name;
  std::function<void()> settings;  // before allocation
  std::function<void()> setup;     // after the cells are made
  std::function<void()> check;     // after metric
  double slope = 0.0;
};

void Nothing() {}

TEST(MetricVariants, OptionalSteps) {
  const Variant variants[] = {
      {"F 235 2: corner faces doubled from each side", Nothing, [] { Ctrekant[1] = Ctrekant[3] = 1; CornerMode = 2; },
       [] {
         // The east face of cell 1 is also the west face of cell 3, and both cells are flagged, so
         // its 0.5 m2 is doubled twice to 2.0; mode 4 below halves it twice to 0.125. Fareax keeps
         // 0.5, so the vector is not scaled along with Fareas.
         CHILD_EXPECT(Fareas[Csurfe[1]] == 2.0 && Fareas[Csurfw[1]] == 0.5);
         CHILD_EXPECT(Fareax[Csurfe[1]] == 0.5);
       }},
      {"F 235 4: halved", Nothing, [] { Ctrekant[1] = Ctrekant[3] = 1; CornerMode = 4; },
       [] { CHILD_EXPECT(Fareas[Csurfe[1]] == 0.125); }},
      {"F 235 3: volume doubled", Nothing, [] { Ctrekant[1] = 1; CornerMode = 3; },
       [] { CHILD_EXPECT(Volume[1] == 1.0 && Volume[3] == 0.5); }},
      {"F 159 fifth value 5: links across tiny faces cut", Nothing,
       [] {
         AdaptiveGridMode = 5;
         // Side faces have 1 x 0.5 = 0.5 m2, under this limit, while top and bottom faces have 1
         // m2 and are not under it. The links between the columns go, the vertical ones stay.
         MetricEps = 1.0;
       },
       [] {
         CHILD_EXPECT(Ccelle[1] == 0 && Ccellw[3] == 0 && Ccelle[2] == 0 && Ccellt[1] == 2 && Ccellb[4] == 3);
         CHILD_EXPECT(Fwall[Csurfw[1]] == 0);
       }},
      {"block-boundary and discharge faces", Nothing,
       [] {
         NoNestEntries = 2;
         NestSurf[1] = Csurfe[1], NestBlock[1] = 1;
         NestSurf[2] = Csurfb[1], NestBlock[2] = 1;
         Blocks[1].FixedLevels = 1;
         DischargeGroups[1].NoSurfaces = 1;
         DischargeGroups[1].Surfaces[0] = Csurfw[2];
         DischargeGroups[1].Inflow = 1;
         CyclicInflow = 1;
       },
       [] {
         // The listed east face goes from interior (1) to 0, but the listed bottom face stays -1.
         // Of the two west faces, only that of cell 2, which is in the discharge group, becomes 0.
         CHILD_EXPECT(Fwall[Csurfe[1]] == 0 && Fwall[Csurfb[1]] == -1 && Fwall[Csurfb[3]] == -1);
         CHILD_EXPECT(Fwall[Csurfw[2]] == 0 && Fwall[Csurfw[1]] == -1);
         CHILD_EXPECT(DischargeGroups[1].SurfaceLevel[0] == 2);
       }},
      {"joined faces", Nothing,
       [] {
         NoConnSurfaces = 1;
         // These are the outer faces at the two ends of the block, each with a cell on one side
         // only.
         ConnSurfaces[1][0] = Csurfe[3];
         ConnSurfaces[1][1] = Csurfw[1];
       },
       [] {
         const int t = Csurfe[3], u = Csurfw[1];
         // Each face takes side, far cell and distance from its partner: past the east face of
         // cell 3 comes cell 1, and behind that cell 3 again. Fcell1 and Fcell2 still hold 0 on
         // the open sides.
         CHILD_EXPECT(Ftype1[t] == 2 && Ftype2[t] == 4 && Fnbb2[t] == 3 && Fdist2[t] == 0.5);
         CHILD_EXPECT(Ftype1[u] == 2 && Ftype2[u] == 4 && Fnbb1[u] == 1 && Fdist1[u] == 0.5);
         CHILD_EXPECT(Fcell1[u] == 0 && Fcell2[t] == 0);
       }},
      {"F 137: listed east neighbours", [] { VerticalGridVariant = 1; },
       [] {
         Cnomulte[2] = 1;
         Cmulte[2][0] = 3;
       },
       [] {
         // Cell 2 lists cell 3, so it replaces cell 1 as first cell of this face. It has no west
         // neighbour, hence the 0 in Fnbb1.
         const int t = Csurfw[3];
         CHILD_EXPECT(Fcell1[t] == 2 && Ftype1[t] == 2 && Fnbb1[t] == 0 && Fdist1[t] == 0.5);
       }},
      {"F 230 1: side faces under a sloping top", Nothing, [] { MetricOption = 1; },
       [] {
         const int f = Csurfe[1];
         // The top faces' normal has z = 1 / sqrt(1.01).
         const double o = std::sqrt(1.0 - 1.0 / 1.01);
         // Here o, about 0.0995, is the horizontal part of the top faces' normal. The side normal
         // (1, 0, 0) takes it as z component and is scaled back to length one, about (0.9951, 0,
         // 0.0990).
         CHILD_EXPECT_NEAR(Fvec_z[f], o / std::sqrt(1.0 + o * o), 1e-12);
         CHILD_EXPECT_NEAR(Fvec_x[f], 1.0 / std::sqrt(1.0 + o * o), 1e-12);
         CHILD_EXPECT_NEAR(Fareaz[f], Fareas[f] * Fvec_z[f], 1e-15);
         CHILD_EXPECT_NEAR(Fvec_z[Csurfw[1]], 0.0, 1e-15);  // a boundary face keeps its normal
       },
       0.1},
      {"F 230 1: a face of no area keeps a zero normal", Nothing,
       [] {
         MetricOption = 1;
         const int f = Csurfe[1];
         // With all four corners on one point the normal has length zero, and dividing by that
         // would give NaN.
         Fpoint2[f] = Fpoint3[f] = Fpoint4[f] = Fpoint1[f];
       },
       [] {
         const int f = Csurfe[1];
         CHILD_EXPECT(Fareas[f] == 0.0 && Fvec_x[f] == 0.0 && Fvec_y[f] == 0.0 && Fvec_z[f] == 0.0);
         CHILD_EXPECT(Fareax[f] == 0.0 && Fareay[f] == 0.0 && Fareaz[f] == 0.0 && Fwall[f] == 1);
       }},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    ExpectCleanChild([&] {
      StartCellTest(v.settings);
      SetBlock(1, 2, 3, 2, 2);
      const double slope = v.slope;
      BuildCellBox(1, 2, [slope](int i, int j, int k) {
        const double x = i - 1.0;
        return Corner3{x, j - 1.0, slope * x + (k - 1) * 0.5};
      });
      // Must run after the cells are made, because it uses face numbers such as Csurfe[1], and
      // before metric(), which acts on the changes.
      v.setup();
      metric();
      v.check();
    });
  }
}

}  // namespace

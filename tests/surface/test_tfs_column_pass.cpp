// The column pass of the structured-grid surface update on a block of 3 x 3
// columns of four 1 m cells: the formulas of "F 36", the corner weights and
// the depth limits.
#include <gtest/gtest.h>

#include <cmath>

#include "column_block.h"
#include "model/model.h"
#include "support/child.h"
#include "surface/tfs_column_pass.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The centre column (3, 3): cells 17..20.
constexpr int kBottom = 17, kTop = 20;

void StartBlock() {
  StartColumnBlock(3, 3, "F 36 16\n");
  CHILD_EXPECT((int)GridZ[3][3][0] == kBottom && Ccellt[kTop] == 0);
}

}  // namespace

TEST(TfsColumnPass, EachFormulaOnOneColumnWithHandSetFluxes) {
  ExpectCleanChild([] {
    StartBlock();
    const int h = kTop, t = Csurft[h];
    // A flat 1 m x 1 m top face.
    CHILD_EXPECT_NEAR(Fareas[t], 1.0, 1e-12);
    CHILD_EXPECT_NEAR(Fareaz[t], 1.0, 1e-12);
    Fflux[Csurfe[h]] = 3.0;
    Fflux[Csurfw[h]] = 7.0;
    Fflux[Csurfn[h]] = 2.0;
    Fflux[Csurfs[h]] = 1.0;
    Fflux[Csurfb[h]] = 0.5;  // net outflow N = -3.5 kg/s
    Csource[h] = 0.0;        // no discharge group at this cell
    Cvelx[h] = 0.2;
    Cvely[h] = -0.1;
    Cvelz[h] = 0.05;
    Pres[h] = 6000.0;
    TimeStep = 10.0;
    TfsLevelFactor = 0.1;
    TfsRelaxation = 0.25;
    const struct {
      int method;
      double want;
    } cases[] = {
        {1, (6000.0 / 9810.0 - 0.5) * 0.1},
        {11, 3.5 / 1000.0 * 10.0 * 0.1},
        {12, 3.0 / 1000.0 * 10.0},
        {13, 0.05 * 10.0 * 0.1},
        {14, 0.05 * 10.0},
        {15, 0.5 * (0.5 + 3.5 * 0.001 * 10.0)},
        {16, 3.5 * 0.001 * 10.0},
        {17, 0.75 * 0.05 * 10.0 + 0.25 * 3.5 * 0.001 * 10.0},
        {0, 0.0},
        {5, 0.0},
        {40, 0.0},
    };
    for (const auto& c : cases) {
      SurfaceAlgorithm = c.method;
      const double got = TfsLevelChange(h);
      if (!(std::fabs(got - c.want) <= 1e-12))
        ChildFail(__FILE__, __LINE__, "F 36 " + std::to_string(c.method) + ": " + std::to_string(got));
    }
  });
}

namespace {

// Group g on one side of the column (i, 2): its four faces, top down.
void SideGroup(int g, int i, bool west, int inflow, double discharge) {
  DischargeGroup& d = DischargeGroups[g];
  d.Inflow = inflow;
  d.ZeroGradient = 0;
  d.Discharge = discharge;
  d.NoSurfaces = 4;
  const int bottom = ColumnBottomCell(i, 2, 3);
  for (int k = 0; k < 4; ++k) {
    const int c = bottom + 3 - k;
    d.Surfaces[k] = west ? Csurfw[c] : Csurfe[c];
    d.SurfaceLevel[k] = k;
  }
}

}  // namespace

// The row j = 2 of the block carries 40 kg/s from an inflow group on its
// west side to an outflow group on its east side; each top cell passes its
// quarter on.  Counted with the groups' water, every top cell is in balance
// and no corner moves; the face fluxes alone had the inflow column fall and
// the outflow column rise by 10 kg/s, the groups' shares of their top cells.
TEST(TfsColumnPass, GroupsWaterCountsInTheBalance) {
  ExpectCleanChild([] {
    StartBlock();
    F179First = 0;
    TimeStep = 1.0;
    SideGroup(1, 2, true, 1, 40.0);
    SideGroup(2, 4, false, 0, 40.0);
    for (int i = 2; i <= 3; ++i) Fflux[Csurfe[ColumnBottomCell(i, 2, 3) + 3]] = 10.0;
    const int nk = NoGridLinesK;
    for (int s : {11, 12, 15, 16, 17}) {
      SurfaceAlgorithm = s;
      TfsColumnPass(1);
      for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
          if (GridZ[i][j][nk] != 4.0)
            ChildFail(__FILE__, __LINE__, "F 36 " + std::to_string(s) + ": corner (" + std::to_string(i) + ", " +
                                              std::to_string(j) + ") moved");
    }
  });
}

TEST(TfsColumnPass, EqualWeightsAndTheEdgeShares) {
  ExpectCleanChild([] {
    StartBlock();
    F179First = 0;
    double dz = 0.1;
    const TfsCornerWeights inner = TfsColumnWeights(kBottom, kTop, dz);
    CHILD_EXPECT(inner.ij == 0.25 && inner.ijm == 0.25 && inner.imj == 0.25 && inner.imjm == 0.25);
    // Column (2, 2): no south and no west neighbour.
    const TfsCornerWeights corner = TfsColumnWeights(1, 4, dz);
    CHILD_EXPECT(corner.imjm == 1.0 && corner.ijm == 0.5 && corner.imj == 0.5 && corner.ij == 0.25);
    CHILD_EXPECT(dz == 0.1);
  });
}

TEST(TfsColumnPass, FlowFollowingWeightsAndTheFroudeBound) {
  ExpectCleanChild([] {
    StartBlock();
    F179First = 1;
    F179Second = 0;
    // Flow along +x: the share goes to the downstream corners (i, j) and
    // (i, j-1) when the column rises.
    for (int c = kBottom; c <= kTop; ++c) Cvelx[c] = 0.5;
    double dz = 0.01;
    TfsCornerWeights w = TfsColumnWeights(kBottom, kTop, dz);
    CHILD_EXPECT_NEAR(w.ij, 0.5, 1e-12);
    CHILD_EXPECT_NEAR(w.ijm, 0.5, 1e-12);
    CHILD_EXPECT(w.imj == 0.0 && w.imjm == 0.0);
    CHILD_EXPECT_NEAR(Bfroude[Ccolumn[kBottom]], 0.5 / std::sqrt(2.0 * 19.62), 1e-12);
    // A subcritical column that falls takes from the upstream corners.
    dz = -0.01;
    w = TfsColumnWeights(kBottom, kTop, dz);
    CHILD_EXPECT(w.ij == 0.0 && w.ijm == 0.0);
    CHILD_EXPECT_NEAR(w.imj + w.imjm, 1.0, 1e-12);
    // (U^2 + V^2) / 981 > 2H: the change becomes positive, whatever the formula gave.
    for (int c = kBottom; c <= kTop; ++c) Cvelx[c] = 70.0;
    dz = -0.3;
    TfsColumnWeights(kBottom, kTop, dz);
    CHILD_EXPECT_NEAR(dz, 4900.0 / 981.0 - 4.0, 1e-12);
    CHILD_EXPECT(dz > 0.0);
  });
}

TEST(TfsColumnPass, DepthLimitsOfOneCorner) {
  ExpectCleanChild([] {
    StartBlock();
    const struct {
      double surface, bed, change, want;
    } cases[] = {
        {4.0, 0.0, 1.0, 4.4},        // cut to +10 % of the depth
        {4.0, 0.0, -1.0, 3.6},       // cut to -10 %
        {4.0, 0.0, 0.3, 4.3},        // within 10 %
        {0.021, 0.0, -0.0005, 0.0205},
        {0.021, 0.0, -0.002, 0.02},  // would fall below the least depth
        {0.0, 0.0, 0.5, 0.02},       // no depth: no change, then the least depth
        {1.0, 1.5, 0.3, 1.05},       // dry: only the 10 % rule, never lifted
        {1.0, 1.5, -0.01, 0.99},
    };
    for (const auto& c : cases) {
      const double got = TfsCornerLevel(c.surface, c.bed, c.change);
      if (!(std::fabs(got - c.want) <= 1e-12))
        ChildFail(__FILE__, __LINE__, "change " + std::to_string(c.change) + " gave " + std::to_string(got));
    }
    // The least depth is held exactly.
    CHILD_EXPECT(TfsCornerLevel(1.3 + 0.021, 1.3, -0.002) == 1.3 + TfsMinDepth);
  });
}

TEST(TfsColumnPass, ValueWithoutFormulaOnlyLiftsShallowCorners) {
  ExpectCleanChild([] {
    StartBlock();
    SurfaceAlgorithm = 5;
    F179First = 0;
    const int nk = NoGridLinesK;
    GridZ[2][2][nk] = 0.01;
    GridZ[3][1][nk] = 0.0199;
    GridZ[1][1][1] = 5.0;  // a dry point stays dry
    double before[5][5];
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) before[i][j] = GridZ[i][j][nk];
    TfsColumnPass(1);
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) {
        const bool shallow = (i == 2 && j == 2) || (i == 3 && j == 1);
        CHILD_EXPECT(GridZ[i][j][nk] == (shallow ? GridZ[i][j][1] + 0.02 : before[i][j]));
      }
  });
}

TEST(TfsColumnPass, StrongOutflowEndsAtTheLeastDepth) {
  ExpectCleanChild([] {
    StartBlock();
    SurfaceAlgorithm = 16;
    F179First = 0;
    TimeStep = 1.0;
    const int nk = NoGridLinesK;
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) GridZ[i][j][nk] = 0.021;
    // Every top cell loses 1 m3 per second downwards.
    for (int c = 1; c <= NoCells; ++c)
      if (Ccellt[c] == 0) Fflux[Csurfb[c]] = -1000.0;
    TfsColumnPass(1);
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) CHILD_EXPECT(GridZ[i][j][nk] == 0.02);
  });
}

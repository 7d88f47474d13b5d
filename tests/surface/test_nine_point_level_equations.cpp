// The nine-point level-correction equations on small boxes of columns: the
// uncoupled "F 36" 9, the depth floor of "F 246", the "F 233" 7 target, the
// weights of "F 36" 10, the distance weights of "F 36" 8, and (with the
// five-point equation) the outflow columns that weigh no neighbour.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/model.h"
#include "support/child.h"
#include "surface/corner_cells.h"
#include "surface/distance_level_equation.h"
#include "surface/five_point_level_equation.h"
#include "surface/neighbour_ring.h"
#include "surface/nine_point_level_equation.h"
#include "surface/surface_limiter.h"
#include "surface_box.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// ni x nj columns of one cell, dx = dy apart, all with velocity (u, v).
void Box(int ni, int nj, double dx, double depth, double u, double v, const std::string& control) {
  SurfaceBoxSize size;
  size.ni = ni;
  size.nj = nj;
  size.dx = size.dy = dx;
  size.surface = depth;
  BuildSurfaceBox(size, control);
  for (int c = 1; c <= NoCells; ++c) Cvelx[c] = u, Cvely[c] = v;
  iSurfLocal = 0;
  RefDischargeGroup = RefDischargeGroup2 = 0;
}

double RingSum(int c) {
  double s = 0.0;
  for (int k = 0; k < 8; ++k) s += RingCoefficient(k, c);
  return s;
}

}  // namespace

// "F 36" 9 assembles the rows of 7 but keeps no neighbour: each correction
// is the weighted mean of its own targets.
TEST(NinePointLevelEquation, NineKeepsEachColumnToItsOwnTargets) {
  ExpectCleanChild([] {
    Box(3, 3, 10.0, 1.0, 0.5, 0.2, "F 36 7\n");
    for (int c = 1; c <= NoCells; ++c) Pres[c] = 10.0 * c;
    ZRef = 0.9;
    AssembleNinePointLevelEquation();
    double source[10] = {}, weights[10] = {}, cap[10] = {};
    for (int c = 1; c <= 9; ++c) source[c] = Csource[c], weights[c] = RingSum(c), cap[c] = Cap[c];
    CHILD_EXPECT(weights[5] > 0.0);
    SurfaceAlgorithm = 9;
    NinePointLevelEquation();
    for (int c = 1; c <= 9; ++c) {
      CHILD_EXPECT(RingSum(c) == 0.0 && Csource[c] == source[c] && Cap[c] == cap[c]);
      CHILD_EXPECT_NEAR(Cf[c], source[c] / cap[c], 1e-15);
      // The near-critical term is 0 at Fr 0.17: the diagonal is the weights;
      // the outflow corner (4, 4) weighs none and is held at ZRef.
      if (c == StoredBottomCell(4, 4))
        CHILD_EXPECT(weights[c] == 0.0 && cap[c] == 1e20);
      else
        CHILD_EXPECT_NEAR(cap[c], 1e-20 + weights[c], 1e-15);
    }
  });
}

// Towards an upstream neighbour the limited target is at least H - h; with
// the defaults H = 0, so at least minus the depth.
TEST(NinePointLevelEquation, DepthFloorTowardsUpstream) {
  const struct {
    const char* f246;
    double source;
  } cases[] = {
      {"F 246 1 1 0 0.1\n", -0.5},   // the default: floored at -h
      {"F 246 0 1 0 0.1\n", -1.0},   // no floor: the slope limit, -0.1 x 10 m
      {"F 246 1 1 -1 0.1\n", 0.0},   // H = h in supercritical flow
  };
  for (const auto& k : cases) {
    ExpectCleanChild([&k] {
      // 0.5 m deep at 5 m/s: Fr 2.26, the weight of the upstream side is 1.
      Box(2, 1, 10.0, 0.5, 5.0, 0.0, std::string("F 36 7\n") + k.f246);
      const int c = TopCell(3, 2);
      Pres[c] = -1e5;
      AssembleNinePointLevelEquation();
      CHILD_EXPECT(Caw[c] == 1.0 && Cap[c] == 1.0 + 1e-20);
      CHILD_EXPECT_NEAR(Csource[c], k.source, 1e-12);
    });
  }
}

// "F 233" 7 with equal column pressures: D = min(-(lowest top corner of the
// column - highest of the neighbour), 0).
TEST(NinePointLevelEquation, F233SevenWithEqualPressures) {
  ExpectCleanChild([] {
    Box(3, 1, 10.0, 1.0, 0.5, 0.0, "F 36 7\nF 233 7\n");
    const int c = StoredBottomCell(2, 2), t = TopCell(4, 2);
    Bpressure[Ccolumn[c]] = Bpressure[Ccolumn[t]] = 500.0;
    // The far corners of the neighbour (shared with no corner of c).
    const struct {
      double far, want;
    } cases[] = {{1.3, 0.0}, {0.8, -0.2}, {1.0, 0.0}};
    for (const auto& k : cases) {
      Pointz[Cpoint6[t]] = Pointz[Cpoint7[t]] = k.far;
      Pointz[Cpoint5[t]] = Pointz[Cpoint8[t]] = k.far;
      CHILD_EXPECT_NEAR(NinePointTarget(c, c, t, t, 20.0, false), k.want, 1e-12);
    }
  });
}

// Without a supercritical neighbour "F 36" 10 has the targets of 7 and
// only other weights: 0.03 + x / F for a downstream neighbour.
TEST(NinePointLevelEquation, TenDiffersFromSevenOnlyInTheWeights) {
  const int methods[2] = {7, 10};
  for (int m = 0; m < 2; ++m) {
    ExpectCleanChild([&, m] {
      Box(2, 1, 10.0, 1.0, 0.5, 0.0, "F 36 " + std::to_string(methods[m]) + "\n");
      const int c = TopCell(2, 2);
      Pres[c] = 49.05;
      AssembleNinePointLevelEquation();
      const double Fr = 0.5 / std::sqrt(9.81);
      const double want = methods[m] == 10 ? 0.03 + 1.0 / Fr : 0.03 + (4.0 - 4.0 * Fr);
      CHILD_EXPECT_NEAR(Cae[c], want, 1e-12);
      CHILD_EXPECT(Caw[c] == 0.0 && Can[c] == 0.0 && Caee[c] == 0.0);
      // 49.05 Pa is 5.0 mm: the target towards the downstream column.
      CHILD_EXPECT_NEAR(Csource[c] / Cae[c], 49.05 * 0.000101937, 1e-12);
    });
  }
}

// "F 36" 8: 98.1 Pa between columns 10 m apart with equal top levels is a
// slope of 0.001, a target of 0.01 m, and the weight is the distance times
// the direction weight; a steeper slope is cut to the fourth "F 246" value.
TEST(DistanceLevelEquation, TargetAndWeightByDistance) {
  const struct {
    double dp, target;
  } cases[] = {{98.1, 0.01}, {98100.0, 1.0}, {-98100.0, -1.0}};
  for (const auto& k : cases) {
    ExpectCleanChild([&k] {
      Box(2, 1, 10.0, 1.0, 0.5, 0.0, "F 36 8\n");
      const int c = TopCell(2, 2), e = TopCell(3, 2);
      Pres[c] = k.dp;
      AssembleDistanceLevelEquation();
      const double Fr = 0.5 / std::sqrt(9.81);
      CHILD_EXPECT_NEAR(Cae[c], 10.0 * SurfaceLimiter(1.0, Fr), 1e-12);
      CHILD_EXPECT_NEAR(Csource[c], k.target * Cae[c], 1e-12);
      CHILD_EXPECT(Caw[c] == 0.0 && Cap[c] == Cae[c] + 1e-20);
      // The downstream column looks at nothing downstream of it, and its
      // flow leaves the grid: it is held at the reference level.
      CHILD_EXPECT(Cap[e] == 1e20 && Caw[e] == 0.0);
    });
  }
}

// Towards upstream the distance method's target is at least minus the
// column's depth.
TEST(DistanceLevelEquation, UpstreamTargetAtLeastMinusTheDepth) {
  ExpectCleanChild([] {
    Box(2, 1, 10.0, 0.5, 5.0, 0.0, "F 36 8\n");
    const int c = TopCell(3, 2);
    Pres[c] = -1e5;
    AssembleDistanceLevelEquation();
    CHILD_EXPECT_NEAR(Caw[c], 10.0, 1e-12);
    CHILD_EXPECT_NEAR(Csource[c], -0.5 * 10.0, 1e-12);
  });
}

// 3 x 2 columns whose flow runs out at i = 4 and towards the wall at j = 2:
// column (4, 2) weighs none of its neighbours (all upstream or across), so
// nothing carries the reference level to it; it is held at ZRef, as a
// column of the reference group is.  Its neighbour (4, 3) weighs it and is
// not held; in supercritical flow the column looks upstream and keeps its
// row.
TEST(LevelEquations, WeightlessSubcriticalOutflowColumnIsHeldAtTheReferenceLevel) {
  const struct {
    const char* method;
    void (*assemble)();
  } methods[] = {{"F 36 4\n", AssembleFivePointLevelEquation},
                 {"F 36 7\n", AssembleNinePointLevelEquation},
                 {"F 36 10\n", AssembleNinePointLevelEquation},
                 {"F 36 8\n", AssembleDistanceLevelEquation}};
  for (const auto& m : methods)
    for (const double u : {0.5, 5.0}) {
      SCOPED_TRACE(std::string(m.method) + " u " + std::to_string(u));
      ExpectCleanChild([&m, u] {
        Box(3, 2, 10.0, 1.0, u, -0.1 * u, m.method);
        ZRef = 0.9;
        m.assemble();
        const int c = StoredBottomCell(4, 2), beside = StoredBottomCell(4, 3);
        if (u < 1.0) {
          CHILD_EXPECT(Cap[c] == 1e20);
          CHILD_EXPECT_NEAR(Csource[c] / 1e20, -0.1, 1e-12);
          CHILD_EXPECT(Cas[beside] > 0.0 && Cap[beside] < 1e3);
        } else {
          CHILD_EXPECT(Caw[c] > 0.0 && Cap[c] < 1e3);
        }
      });
    }
}

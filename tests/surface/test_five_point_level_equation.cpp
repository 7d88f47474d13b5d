// The five-point level-correction equation of "F 36" 4 on small boxes of
// columns: the limited target difference, the rows it assembles, the ties,
// the solve and the coefficient check.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/model.h"
#include "support/child.h"
#include "surface/corner_cells.h"
#include "surface/five_point_level_equation.h"
#include "surface_box.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// ni x 1 columns, dx apart, one cell of 1 m each, all with velocity (u, 0).
void Row(int ni, double dx, double u, const std::string& control = "F 36 4\n") {
  SurfaceBoxSize size;
  size.ni = ni;
  size.nj = 1;
  size.dx = dx;
  BuildSurfaceBox(size, control);
  for (int c = 1; c <= NoCells; ++c) Cvelx[c] = u, Cvely[c] = 0.0;
}

void NoReference() {
  iSurfLocal = 0;
  RefDischargeGroup = 0;
}

}  // namespace

// The target difference: the top levels' difference plus the pressure
// difference in metres over the distance, that slope limited.
TEST(NeighbourLevelDifference, PressureSlopeLimitedByTheFourthValue) {
  ExpectCleanChild([] {
    Row(2, 1.0, 0.0, "F 36 4\nF 246 1 1 0 0.1\n");
    const int a = TopCell(2, 2), b = TopCell(3, 2);
    const struct {
      double pa, pb, za, want;
    } cases[] = {
        {0.0, 981.0, 1.0, 0.1},     // 981 Pa over 1 m: 0.1 m, not limited
        {0.0, 1962.0, 1.0, 0.1},    // twice that: limited to 0.1
        {1962.0, 0.0, 1.0, -0.1},   // the other way
        {0.0, 490.5, 1.2, 0.25},    // plus the difference of the top levels
    };
    for (const auto& c : cases) {
      Pres[a] = c.pa;
      Pres[b] = c.pb;
      Czcenter[a] = c.za - Ckdist[a];
      CHILD_EXPECT_NEAR(NeighbourLevelDifference(a, b, 1.0), c.want, 1e-12);
    }
  });
}

// Uniform top pressures under a level surface: every target is 0, and the
// coupled columns take the correction of the tied one they listen to.
TEST(FivePointLevelEquation, LevelSurfaceTakesTheTiedCorrection) {
  ExpectCleanChild([] {
    Row(4, 10.0, 0.5);
    for (int c = 1; c <= NoCells; ++c) Pres[c] = 100.0;
    NoReference();
    iSurfLocal = TopCell(5, 2);  // the downstream end
    ZRef = 1.05;
    AssembleFivePointLevelEquation();
    for (int i = 2; i <= 4; ++i) {
      const int c = StoredBottomCell(i, 2);
      CHILD_EXPECT(Csource[c] == 0.0 && Cae[c] > 0.0 && Caw[c] == 0.0);
    }
    FivePointLevelEquation();
    for (int i = 2; i <= 5; ++i) CHILD_EXPECT_NEAR(Cf[StoredBottomCell(i, 2)], 0.05, 1e-12);
    for (int i = 1; i <= 5; ++i)
      for (int j = 1; j <= 2; ++j) {
        CHILD_EXPECT_NEAR(GridZ[i][j][NoGridLinesK], 1.05, 1e-12);
        CHILD_EXPECT(GridZ[i][j][NoGridLinesK + 1] == GridZ[i][j][NoGridLinesK]);
      }
  });
}

// Fr exactly 1 weighs no neighbour; a column alone has no neighbour: both
// keep only the 1e-20 diagonal.
TEST(FivePointLevelEquation, CriticalAndLonelyColumnsKeepOnlyTheDiagonal) {
  for (int ni : {1, 3}) {
    ExpectCleanChild([ni] {
      Row(ni, 10.0, ni == 1 ? 0.5 : std::sqrt(9.81));
      NoReference();
      Pres[TopCell(2, 2)] = 5000.0;
      AssembleFivePointLevelEquation();
      for (int i = 2; i <= ni + 1; ++i) {
        const int c = StoredBottomCell(i, 2);
        CHILD_EXPECT(Cap[c] == 1e-20 && Csource[c] == 0.0);
        CHILD_EXPECT(Caw[c] == 0.0 && Cae[c] == 0.0 && Cas[c] == 0.0 && Can[c] == 0.0);
      }
    });
  }
}

// Supercritical flow looks upstream, where the target is bounded below by
// the critical depth of the unit discharge minus the depth.
TEST(FivePointLevelEquation, SupercriticalColumnLooksUpstreamAboveCriticalDepth) {
  ExpectCleanChild([] {
    Row(2, 10.0, 5.0);
    NoReference();
    const int down = TopCell(3, 2);
    Pres[down] = -1e4;  // a steep fall: the limited target is -1 m
    AssembleFivePointLevelEquation();
    const double Fr = 5.0 / std::sqrt(9.81), s = Fr - 1.0;
    const double X = std::pow(5.0 / std::sqrt(9.81), 0.666666673);
    const int c = StoredBottomCell(3, 2);
    CHILD_EXPECT_NEAR(Caw[c], s / 10.0, 1e-12);
    CHILD_EXPECT(Cae[c] == 0.0);
    CHILD_EXPECT_NEAR(Csource[c], (X - 1.0) * s / 10.0, 1e-12);
    CHILD_EXPECT_NEAR(Cap[c], s / 10.0 + 1e-20, 1e-15);
    // The upstream column looks downstream with nothing upstream of it: no weight.
    CHILD_EXPECT(Cap[StoredBottomCell(2, 2)] == 1e-20);
  });
}

// The reference group's bottom cells are tied like the reference column.
TEST(FivePointLevelEquation, ReferenceGroupColumnsAreTied) {
  ExpectCleanChild([] {
    Row(3, 10.0, 0.0);
    NoReference();
    ZRef = 0.9;
    RefDischargeGroup = 2;
    DischargeGroups[2].NoSurfaces = 1;
    const int c = StoredBottomCell(4, 2);
    DischargeGroups[2].Surfaces[0] = Csurfe[c];
    AssembleFivePointLevelEquation();
    CHILD_EXPECT(Cap[c] == 1e20);
    CHILD_EXPECT_NEAR(Csource[c] / 1e20, -0.1, 1e-12);
    CHILD_EXPECT(Cap[StoredBottomCell(3, 2)] == 1e-20);
  });
}

// The check runs after the solve with the letter D (a tied correction of
// 20 m is strange), not with N.
TEST(FivePointLevelEquation, CoefficientCheckWithTheLetterD) {
  for (const char* letter : {"D", "N"}) {
    const std::string log = ExpectCleanChild([letter] {
      Row(2, 10.0, 0.0, std::string("F 36 4\nF 1 ") + letter + "\n");
      NoReference();
      iSurfLocal = TopCell(2, 2);
      ZRef = 21.0;
      FivePointLevelEquation();
      CHILD_EXPECT_NEAR(Cf[StoredBottomCell(2, 2)], 20.0, 1e-9);
    });
    const bool warned = log.find("Warning, strange values in surface algorithm, F 36 4, cell 1\n") != std::string::npos;
    EXPECT_EQ(warned, std::string(letter) == "D") << log;
  }
}

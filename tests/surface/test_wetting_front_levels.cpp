// The post-step of the nine-point methods at the edge of the wet area, on a
// 3 x 3 box whose centre column (3, 3) is the only one visited.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/model.h"
#include "support/child.h"
#include "surface/corner_cells.h"
#include "surface/wetting_front_levels.h"
#include "surface_box.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The box with the columns that `dry` names left without cells; every cell
// moves with (u, v).
void FrontBox(const std::string& control, bool (*dry)(int, int), double u, double v) {
  SurfaceBoxSize size;
  BuildSurfaceBox(size, "F 36 7\n" + control, nullptr, [dry](int i, int j) { return !dry(i, j); });
  for (int c = 1; c <= NoCells; ++c) Cvelx[c] = u, Cvely[c] = v;
}

double FrontLevel(int i, int j) { return GridZ[i][j][NoGridLinesK]; }

void SetLevel(int i, int j, double z) { GridZ[i][j][NoGridLinesK] = GridZ[i][j][NoGridLinesK + 1] = z; }

bool EastDry(int i, int j) { return i == 4 && j == 3; }
bool NorthSouthDry(int i, int j) { return i == 3 && (j == 2 || j == 4); }

}  // namespace

// "F 229" 1: the east side of the centre column, whose east neighbour is
// dry, rises towards the column's level less the friction loss over half
// the cell, L = 5 |V|^2 / 50^2, by the Courant factor.
TEST(WettingFrontLevels, VariantOneRaisesTheSideTowardsTheFlow) {
  const struct {
    double u, timeStep, corner, want;
  } cases[] = {
      {1.0, 10.0, 0.5, 1.0 - 0.002},                     // Courant 2: all the way
      {1.0, 2.5, 0.5, 0.5 + 0.5 * (1.0 - 0.002 - 0.5)},  // Courant 0.5
      {1.0, 10.0, 0.999, 0.999},                         // already above Z - L
      {0.0, 10.0, 0.5, 0.5},                             // at rest
      {-1.0, 10.0, 0.5, 0.5},                            // flow away from the side
  };
  for (const auto& k : cases) {
    ExpectCleanChild([&k] {
      FrontBox("F 229 1\n", EastDry, k.u, 0.0);
      TimeStep = k.timeStep;
      SetLevel(3, 3, k.corner);
      SetLevel(3, 2, k.corner);
      WettingFrontLevels();
      for (int j : {2, 3}) {
        CHILD_EXPECT_NEAR(FrontLevel(3, j), k.want, 1e-12);
        CHILD_EXPECT(GridZ[3][j][NoGridLinesK + 1] == FrontLevel(3, j));
      }
      // The west side has its neighbour: unchanged.
      CHILD_EXPECT(FrontLevel(2, 3) == 1.0 && FrontLevel(2, 2) == 1.0);
    });
  }
}

// "F 229" 2: a shallow column between two dry neighbours, with flow towards
// increasing j, is lifted so that its deepest corner is 1e-5 m over "F 94";
// one that is deep enough, or a block with "G 26" 0, is left alone.
TEST(WettingFrontLevels, VariantTwoLiftsShallowColumns) {
  const struct {
    const char* control;
    double v, deepest, want;
  } cases[] = {
      {"F 229 2\n", 1.0, 0.0005, 0.001 + 1e-5},
      {"F 229 2\n", 1.0, 0.001, 0.001},            // reaches "F 94": alone
      {"F 229 2\n", -1.0, 0.0005, 0.0005},         // towards decreasing j
      {"F 229 2\nG 26 1 0\n", 1.0, 0.0005, 0.0005},
      {"F 229 3\n", 1.0, 0.0005, 0.0005},          // no such variant
  };
  for (const auto& k : cases) {
    ExpectCleanChild([&k] {
      FrontBox(k.control, NorthSouthDry, 0.0, k.v);
      Bfroude[Ccolumn[StoredBottomCell(3, 3)]] = 0.5;
      const int corner[4][2] = {{3, 3}, {2, 3}, {3, 2}, {2, 2}};
      for (const auto& p : corner) SetLevel(p[0], p[1], 0.0002);
      SetLevel(2, 2, k.deepest);
      WettingFrontLevels();
      double deepest = 0.0;
      for (const auto& p : corner) deepest = std::max(deepest, FrontLevel(p[0], p[1]) - GridZ[p[0]][p[1]][1]);
      CHILD_EXPECT_NEAR(deepest, k.want, 1e-12);
    });
  }
}

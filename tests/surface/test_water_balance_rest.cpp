// The water-balance surface methods on the channel with the water at rest
// (velocities, pressures and face fluxes 0): nothing may move, and no call
// allocates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "channel_at_rest.h"
#include "model/model.h"
#include "support/allocation_count.h"
#include "support/child.h"
#include "surface/column_level_equation.h"
#include "surface/column_level_surface.h"
#include "surface/flux_level_equation.h"
#include "surface/surface.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Takes the surface and its copy in the layer above, border lines included, in a fixed order, so
// that two lists can be compared entry by entry.
std::vector<double> RestLevels() {
  std::vector<double> z;
  for (int i = 0; i <= NoGridLinesI + 1; ++i)
    for (int j = 0; j <= NoGridLinesJ + 1; ++j) {
      z.push_back(GridZ[i][j][NoGridLinesK]);
      z.push_back(GridZ[i][j][NoGridLinesK + 1]);
    }
  return z;
}

void ExpectSameLevels(const std::vector<double>& before) {
  const std::vector<double> after = RestLevels();
  CHILD_EXPECT(after.size() == before.size());
  double worst = 0.0;
  // Stops at the shorter list, so a size mismatch is reported without reading past an end. Only
  // the largest change counts, and 1e-12 leaves room for rounding.
  for (size_t k = 0; k < after.size() && k < before.size(); ++k) worst = std::max(worst, std::fabs(after[k] - before[k]));
  CHILD_EXPECT(worst <= 1e-12);
}

TEST(WaterBalanceAtRest, FluxLevelUpdateMovesNothing) {
  ExpectCleanChild([] {
    ChannelAtRest("F 36 5\n");
    const std::vector<double> before = RestLevels();
    // The count is taken after the channel is set up, so only the rebuild made by the call below
    // is expected.
    const int rebuilds = Rebuilds();
    surface();
    CHILD_EXPECT(ErrorFlag == 0 && Rebuilds() == rebuilds + 1);
    ExpectSameLevels(before);
  });
}

TEST(WaterBalanceAtRest, ColumnLevelStepMovesNothing) {
  for (int f227 : {1, 2}) {
    ExpectCleanChild([&] {
      ChannelAtRest("F 36 50\n");
      SurfaceF227 = f227;
      TimeStep = 5.0;
      const std::vector<double> before = RestLevels();
      const int rebuilds = Rebuilds();
      // The order matters: the equation finds the level changes of the columns, and the second
      // call turns them into point levels and rebuilds the grid once.
      ColumnLevelEquation();
      SurfaceFromColumnLevels();
      CHILD_EXPECT(ErrorFlag == 0 && Rebuilds() == rebuilds + 1);
      ExpectSameLevels(before);
    });
  }
}

// "F 227" 3 moves nothing, still rebuilds, and clears the changes.
TEST(WaterBalanceAtRest, NoMeanStillRebuildsAndClears) {
  ExpectCleanChild([] {
    ChannelAtRest("F 36 50\nF 227 3\n");
    // Nonzero changes are planted in every column: with zeros, unchanged levels would not show
    // that the method ignores them.
    for (int w = 1; w <= NoColumns; ++w) Bwaterlevel[w] = 0.1;
    const std::vector<double> before = RestLevels();
    const int rebuilds = Rebuilds();
    SurfaceFromColumnLevels();
    CHILD_EXPECT(ErrorFlag == 0 && Rebuilds() == rebuilds + 1 && GridChanged == 1);
    ExpectSameLevels(before);
    // Entry 0 belongs to no column and was not filled above, but it must be zero too.
    for (int w = 0; w <= NoColumns; ++w) CHILD_EXPECT(Bwaterlevel[w] == 0.0);
  });
}

TEST(WaterBalanceAtRest, NoCallAllocates) {
  ExpectCleanChild([] {
    ChannelAtRest("F 36 50\n");
    TimeStep = 5.0;
    // Only a second call is held to this, so storage that a first call sets up and keeps does not
    // count.
    ExpectSecondCallAllocatesNothing("ColumnLevelEquation", ColumnLevelEquation);
    ExpectSecondCallAllocatesNothing("SurfaceFromColumnLevels", SurfaceFromColumnLevels);
    ExpectSecondCallAllocatesNothing("FluxLevelEquation", FluxLevelEquation);
  });
}

}  // namespace

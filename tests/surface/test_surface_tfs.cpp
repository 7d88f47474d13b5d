// The structured-grid surface update as one call on a block of 3 x 3 columns:
// the rebuild it leaves to a sediment run, no allocation, and the warning of
// a step beyond its stable step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "column_block.h"
#include "model/model.h"
#include "support/allocation_count.h"
#include "support/child.h"
#include "surface/cell_activity.h"
#include "surface/surface_tfs.h"
#include "surface/tfs_stable_step.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Every top cell gains 0.1 m3/s from below: the surface rises (rule 2 keeps
// the moved levels through a rebuild).
void Inflow() {
  for (int c = 1; c <= NoCells; ++c)
    if (Ccellt[c] == 0) Fflux[Csurfb[c]] = 100.0;
}

}  // namespace

TEST(SurfaceTfs, SedimentRunLeavesTheRebuildToTheBedChangeUnlessF166) {
  for (int f166 : {0, 1})
    ExpectCleanChild([f166] {
      StartColumnBlock(3, 3, "F 36 16\nF 17 1\nF 179 0 0\nF 64 2\nF 87 0.0\n");
      SedimentMode = 1;
      F166Mode = f166;
      Inflow();
      const double top = Czcenter[20] + Ckdist[20];
      GridChanged = 0;
      surface_tfs(0, 1);
      CHILD_EXPECT(GridChanged == 1 && ErrorFlag == 0);
      CHILD_EXPECT(GridZ[2][2][NoGridLinesK] > 4.0);
      const double after = Czcenter[20] + Ckdist[20];
      if (f166 == 0) CHILD_EXPECT(after == top);
      else CHILD_EXPECT(after > top);
    });
}

TEST(SurfaceTfs, FlagsAndUpdateAllocateNothing) {
  ExpectCleanChild([] {
    StartColumnBlock(3, 3, "F 36 16\nF 17 1\nF 236 1 0.01 1.0 1.0\n");
    ExpectSecondCallAllocatesNothing("SetCellActivity", [] { SetCellActivity(1, NoCells); });
    ExpectSecondCallAllocatesNothing("surface_tfs", [] {
      Inflow();
      surface_tfs(0, 1);
    });
  });
}

// Columns 1 m wide and 4 m deep: a surface wave of sqrt(9.81 x 4) m/s
// crosses one in 0.1596 s.  The formulas that move the surface by a time
// step of water ("F 36" 11 to 17) warn beyond it, in transient runs only.
TEST(SurfaceTfs, WarnsOfAStepBeyondTheStableStep) {
  const struct {
    const char* lines;
    const char* warning;  // null: none
  } cases[] = {
      {"F 36 16\nF 17 1\n",
       "Warning: time step 1 s is beyond the stable step 0.159638 s of the structured-grid surface update (wave "
       "Courant number 6.3)\n"},
      {"F 36 11\nF 17 0.2\n",
       "Warning: time step 0.2 s is beyond the stable step 0.159638 s of the structured-grid surface update (wave "
       "Courant number 1.3)\n"},
      {"F 36 16\nF 17 0.15\n", nullptr},
      {"F 36 1\nF 17 1\n", nullptr},
      {"F 36 18\nF 17 1\n", nullptr},
      {"F 36 16\n", nullptr},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.lines);
    const std::string log = ExpectCleanChild([&k] {
      StartColumnBlock(3, 3, k.lines);
      CHILD_EXPECT_NEAR(TfsStableStep(), 1.0 / std::sqrt(9.81 * 4.0), 1e-12);
      WarnTfsStepBeyondStable();
    });
    if (k.warning)
      EXPECT_NE(log.find(k.warning), std::string::npos) << log;
    else
      EXPECT_EQ(log.find("Warning: time step"), std::string::npos) << log;
  }
}

// The structured-grid surface update as one call on a block of 3 x 3 columns:
// the rebuild it leaves to a sediment run, and no allocation.
#include <gtest/gtest.h>

#include "column_block.h"
#include "model/model.h"
#include "support/allocation_count.h"
#include "support/child.h"
#include "surface/cell_activity.h"
#include "surface/surface_tfs.h"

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

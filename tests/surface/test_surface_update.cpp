// The update itself on the channel: the reference level (frozen, from the
// time rows), the debug line, the critical-flow pressure floor, and that
// one update allocates nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flow/face_fluxes.h"
#include "model/model.h"
#include "support/allocation_count.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "surface/rebuild_after_level_change.h"
#include "surface/surface.h"

using namespace telvo;
using namespace telvo::test;

namespace {

const char* ReferenceCell = "F 64 2\nF 87 0.0\nG 6 1500 0 0 1.0 0.01\nF 91 51 4\n";

void RaiseSurface(double dz) {
  const int nk = NoGridLinesK;
  for (int i = 0; i < GridZ.dim(0); ++i)
    for (int j = 0; j < GridZ.dim(1); ++j) {
      GridZ[i][j][nk] += dz;
      GridZ[i][j][nk + 1] = GridZ[i][j][nk];
    }
}

}  // namespace

// A plain reference cell: the level it has at the first update stays the
// reference, also when the surface has moved since.
TEST(SurfaceUpdate, PlainReferenceLevelIsFrozenAtTheFirstUpdate) {
  const std::string log = ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel(std::string(ReferenceCell) + "F 1 D\n"));
    CHILD_EXPECT(ZRef < -1e10);
    surface();
    CHILD_EXPECT(ZRef == 1.0 && iSurfLocal == 1500 && NoSurfaceUpdates == 1 && GridChanged == 1);
    RaiseSurface(0.1);
    constexpr LevelChangeRebuild again = {RebuildWhen::Always, KeepOldFields::None, false, RebuildLevels::None,
                                          CinvApAfter::Carried, nullptr, nullptr};
    RebuildAfterLevelChange(again);
    CHILD_EXPECT_NEAR(Czcenter[1500] + Ckdist[1500], 1.1, 1e-12);
    surface();
    CHILD_EXPECT(ZRef == 1.0 && NoSurfaceUpdates == 2);
  });
  const std::string line = "In surface generation, iSurfLocal = 1500, iSurfLocal2 = 0, ZRef = 1, ZRef2 = 0\n";
  EXPECT_NE(log.find(line), std::string::npos) << log;
  EXPECT_NE(log.find(line), log.rfind(line)) << log;
}

// With time rows the reference level is the rows' level at `stime`.
TEST(SurfaceUpdate, ReferenceLevelFromTheTimeRows) {
  const struct {
    std::vector<double> T, L;
    double stime, want;
  } cases[] = {
      {{0.0}, {1.3}, 50.0, 1.3},                          // one row
      {{0.0, 10.0, 20.0}, {1.0, 1.2, 1.1}, 10.0, 1.2},    // at a row's time
      {{0.0, 10.0, 20.0}, {1.0, 1.2, 1.1}, 15.0, 1.15},   // between rows
      {{0.0, 10.0, 20.0}, {1.0, 1.2, 1.1}, 30.0, 1.1},    // after the last
      {{10.0, 20.0}, {1.0, 1.2}, 0.0, 0.8},               // extrapolated before row 0
  };
  ExpectCleanChild([&] {
    CHILD_EXPECT(LoadChannel(std::string(ReferenceCell) + "F 36 2\nF 17 10\nF 33 10 1\n"));
    for (const auto& c : cases) {
      NoTimeiRows = (int)c.T.size();
      for (size_t r = 0; r < c.T.size(); ++r) TimeiTimes[r] = c.T[r], TimeiLevel[r] = c.L[r];
      stime = c.stime;
      surface();
      CHILD_EXPECT_NEAR(ZRef, c.want, 1e-12);
    }
  });
}

// "F 128" 2 raises the pressures of columns upstream of supercritical
// sides and lowers none.
TEST(SurfaceUpdate, CriticalFlowPressureFloorNeverLowers) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel(ReferenceCell));
    for (int c = 1; c <= NoCells; ++c) {
      Cvelx[c] = 4.0;
      Pres[c] = 1000.0 * std::sin(0.37 * c);
    }
    FaceFluxes(1, NoSurfaces);
    ZRef = 1.0;
    PresRef = 0.0;
    const std::vector<double> before(Pres.data(), Pres.data() + NoCells + 1);
    CriticalFlowPressureFloor();
    int raised = 0;
    for (int c = 1; c <= NoCells; ++c) {
      CHILD_EXPECT(Pres[c] >= before[c]);
      raised += Pres[c] > before[c];
    }
    CHILD_EXPECT(raised > 0);
  });
}

// One whole update, method and rebuild, takes no memory.
TEST(SurfaceUpdate, AnUpdateAllocatesNothing) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel(ReferenceCell));
    ExpectSecondCallAllocatesNothing("surface", [] { surface(); });
  });
}

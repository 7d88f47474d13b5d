// The edge copy of "F 187" 1 (surface2DLL and the surface update) on a
// 3 x 3 box: the j direction first, the i cases when both j sides are
// missing, nothing for a column alone.
#include <gtest/gtest.h>

#include <string>

#include "model/model.h"
#include "support/child.h"
#include "surface/edge_copy.h"
#include "surface_box.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Every point's level made distinct: 1 + i / 10 + j / 100.
void DistinctLevels() {
  const int nk = NoGridLinesK;
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) GridZ[i][j][nk] = GridZ[i][j][nk + 1] = 1.0 + 0.1 * i + 0.01 * j;
}

double Level(int i, int j) { return GridZ[i][j][NoGridLinesK]; }
double Was(int i, int j) { return 1.0 + 0.1 * i + 0.01 * j; }

}  // namespace

// Column (3, 3) with north and south missing and west present: east is
// missing, so its east points take the west points' levels.
TEST(EdgeCopy, BothJSidesMissingTakesTheICases) {
  ExpectCleanChild([] {
    BuildSurfaceBox(SurfaceBoxSize{}, "F 36 2\nF 187 1\n", nullptr,
                    [](int i, int j) { return (i == 3 && j == 3) || (i == 2 && j == 3); });
    DistinctLevels();
    EdgeCopy();
    // Column (3, 3) has corners (2..3, 2..3): (3, 3) <- (2, 3), (3, 2) <- (2, 2).
    CHILD_EXPECT(Level(3, 3) == Was(2, 3) && Level(3, 2) == Was(2, 2));
    CHILD_EXPECT(GridZ[3][3][NoGridLinesK + 1] == Level(3, 3));
  });
}

TEST(EdgeCopy, AColumnAloneChangesNothing) {
  ExpectCleanChild([] {
    BuildSurfaceBox(SurfaceBoxSize{}, "F 36 2\nF 187 1\n", nullptr, [](int i, int j) { return i == 3 && j == 3; });
    DistinctLevels();
    EdgeCopy();
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) CHILD_EXPECT(Level(i, j) == Was(i, j));
  });
}

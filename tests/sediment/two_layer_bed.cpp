/*
 * Writes and checks the two bed layers of a column directly in BSedDistrib, whose first index is
 * the layer (1 active, 0 inactive) and whose second is 0 for the thickness or the size number for
 * a fraction.
 */
#include "two_layer_bed.h"

#include <cmath>

#include "model/model.h"
#include "support/child.h"

namespace telvo::test {

// NoSizes may be 2 at most, as f1 and f0 hold three entries.
void SetTwoLayerBed(int b, const TwoLayerBed& bed) {
  BSedDistrib[1][0][b] = bed.T1;
  BSedDistrib[0][0][b] = bed.T0;
  for (int i = 1; i <= NoSizes; ++i) {
    BSedDistrib[1][i][b] = bed.f1[i];
    BSedDistrib[0][i][b] = bed.f0[i];
  }
}

void ExpectTwoLayerBed(int b, const TwoLayerBed& want, double tol) {
  CHILD_EXPECT_NEAR(BSedDistrib[1][0][b], want.T1, tol);
  CHILD_EXPECT_NEAR(BSedDistrib[0][0][b], want.T0, tol);
  for (int i = 1; i <= NoSizes; ++i) {
    CHILD_EXPECT_NEAR(BSedDistrib[1][i][b], want.f1[i], tol);
    CHILD_EXPECT_NEAR(BSedDistrib[0][i][b], want.f0[i], tol);
  }
}

void ExpectOtherColumnsAtRest(int b) {
  for (int c = 1; c <= NoColumns; ++c) {
    if (c == b) continue;
    CHILD_EXPECT(BedMove[c] == 0.0);
    // Compared exactly, since an untouched column still holds the very values it was given.
    CHILD_EXPECT(BSedDistrib[1][0][c] == 0.1 && BSedDistrib[0][0][c] == 1.0);
  }
}

}  // namespace telvo::test

// Slope failure of a bank column: column (3, 3) of the 2 m block with its
// east neighbour dry, its bottom face rising along i.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/allocation_count.h"
#include "model/model.h"
#include "sediment/slope_failure.h"
#include "sediment_case.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

struct FailureCase {
  const char* name;
  const char* control;
  double rise;     // of the bottom face across the column (m)
  double floorAt;  // NonErodibleLevel of corner (3, 3) this far below its bed (m)
  bool fails;
  bool wlinit;  // a wlinit file is there
};

TEST(SlopeFailure, BankColumnTable) {
  const FailureCase cases[] = {
      {"tan 0.8 fails", "F 266 1 0.65 0.0\n", 1.6, 10.0, true, false},
      {"tan 0.4 holds", "F 266 1 0.65 0.0\n", 0.8, 10.0, false, false},
      {"cohesion holds", "F 266 1 0.65 1e6\n", 1.6, 10.0, false, false},
      {"corner on its floor", "F 266 1 0.65 0.0\n", 1.6, 0.001, true, false},
      {"switch 2 reads wlinit only", "F 266 2 0.65 0.0\nF 262 1 0.0\n", 1.6, 10.0, false, true},
      {"water levels of wlinit", "F 266 1 0.65 0.0\nF 262 1 0.0\n", 1.6, 10.0, true, true},
  };
  for (const FailureCase& k : cases) {
    SCOPED_TRACE(k.name);
    TempDir dir;
    if (k.wlinit) WriteFile(dir.file("wlinit"), "3 3 1.0\n2 3 1.0\n");
    const std::string boogie = ExpectCleanChild(dir.path, [&] {
      StartSedimentBlock(2.0, 1.0, k.control);
      SedimentDensity = 2.65, BedSolidFraction = 0.5;
      GridZ[4][3][0] = 0.0;  // the dry east neighbour
      const int c = BottomCell(3, 3);
      // Corner points 1 and 4 (west) at 0, 2 and 3 (east) at the rise.
      Pointz[Cpoint1[c]] = Pointz[Cpoint4[c]] = 0.0;
      Pointz[Cpoint2[c]] = Pointz[Cpoint3[c]] = k.rise;
      const double t = k.rise / 2.0;
      Fvec_z[Csurfb[c]] = 1.0 / std::sqrt(1.0 + t * t);
      double before[5][5];
      for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
          GridZ[i][j][1] = i >= 3 ? k.rise : 0.0;
          before[i][j] = GridZ[i][j][1];
          GridPointValues[1][i][j] = 0.0;
          GridPointValues[3][i][j] = GridZ[i][j][1] - (i == 3 && j == 3 ? k.floorAt : 10.0);
        }
      Ccolumn[0] = 5;
      SlopeFailure();
      CHILD_EXPECT(Ccolumn[0] == 0);
      double sum = 0.0, abs = 0.0, moved = 0.0;
      for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
          const double d = GridZ[i][j][1] - before[i][j];
          CHILD_EXPECT(GridPointValues[1][i][j] == d);
          moved += std::fabs(d);
        }
      if (!k.fails) {
        CHILD_EXPECT(moved == 0.0);
        return;
      }
      const int pi[4] = {2, 3, 3, 2}, pj[4] = {2, 2, 3, 3};
      for (int n = 0; n < 4; ++n) {
        const double d = GridZ[pi[n]][pj[n]][1] - before[pi[n]][pj[n]];
        sum += d, abs += std::fabs(d);
        CHILD_EXPECT(pi[n] == 3 ? d < 0.0 : d > 0.0);
      }
      // With the wlinit form the columns sharing its corners fail too.
      if (!k.wlinit) CHILD_EXPECT_NEAR(moved, abs, 1e-15);
      if (k.floorAt < 1.0) {
        // Corner (3, 3) stops 1 mm down, where its quarter of 0.0128 m would be 3.2 mm.
        CHILD_EXPECT_NEAR(GridPointValues[1][3][3], -0.001, 1e-12);
        CHILD_EXPECT_NEAR(GridZ[3][3][1], GridPointValues[3][3][3], 1e-12);
        return;
      }
      if (!k.wlinit) {
        CHILD_EXPECT_NEAR(sum, 0.0, 1e-12);
        CHILD_EXPECT_NEAR(abs, 0.008 * 1.6, 1e-12);
      }
      // Reading wlinit again reads a file, which takes a buffer.
      const long long count = AllocationCount();
      SlopeFailure();
      if (!k.wlinit) CHILD_EXPECT(AllocationCount() == count);
    });
    if (k.wlinit) {
      EXPECT_EQ(Count(boogie, "water level points from wlinit file"), k.fails ? 2 : 1) << boogie;
    }
  }
}

}  // namespace

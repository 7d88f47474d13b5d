// The depth-following cell rules on a sloping bed: every column reaches from
// the bed to the surface, the cells hold exactly the water, and the values
// 30 + n build the cells of n.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "support/child.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// B10 with surface 3.0 and a bed falling from 2.0 on line i = 1 to 0.0 on
// line i = 11: depths 1.0 to 3.0 m, 200 m3 of water.
double SlopeBed(int i) { return 2.0 - 0.2 * (i - 1); }

void FillSlope() {
  FillFixtureBlock(FixtureBlock{}, [](int i, int j) { return FixturePoint{(double)i, (double)j, SlopeBed(i), 3.0}; });
}

}  // namespace

TEST(CellRulesOnASlope, ColumnsSpanTheWater) {
  struct Case {
    int rule, cells;
  };
  // Rule 2's deepest points get nk - 1 levels (its 1e-10); the others nk.
  const Case cases[] = {{2, 770}, {3, 780}, {4, 780}, {5, 780}, {6, 780}, {7, 780}, {9, 780}, {10, 780}, {12, 780}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    ExpectCleanChild([&c] {
      StartGridCase("F 64 " + std::to_string(c.rule) + "\n");
      FillSlope();
      CHILD_EXPECT(Unstructure() == 1);
      CHILD_EXPECT(NoCells == c.cells);
      metric();
      double volume = 0.0;
      for (int n = 1; n <= NoCells; ++n) volume += Volume[n];
      CHILD_EXPECT_NEAR(volume, 200.0, 200.0 * 1e-9);
      // Bottom corners on the bed, top corners on the surface, every column.
      bool spans = true;
      for (int j = 2; j <= 11; ++j)
        for (int i = 2; i <= 11; ++i) {
          int bottom = (int)GridZ[i][j][0], top = bottom;
          while (Ccellt[top] != 0) top = Ccellt[top];
          CHILD_EXPECT(top - bottom + 1 == ColNoCellsUsed[i][j]);
          const int lo[4] = {Cpoint1[bottom], Cpoint2[bottom], Cpoint3[bottom], Cpoint4[bottom]};
          const int hi[4] = {Cpoint5[top], Cpoint6[top], Cpoint7[top], Cpoint8[top]};
          const int pi[4] = {i - 1, i, i, i - 1};
          for (int n = 0; n < 4; ++n) {
            spans = spans && std::fabs(Pointz[lo[n]] - SlopeBed(pi[n])) <= 1e-9;
            spans = spans && std::fabs(Pointz[hi[n]] - 3.0) <= 1e-9;
          }
        }
      CHILD_EXPECT(spans);
    });
  }
}

// 32, 33 and 35 to 37 differ from 2, 3 and 5 to 7 only in the steps after
// the cells.
TEST(CellRulesOnASlope, ThirtyPlusNBuildsTheCellsOfN) {
  ExpectCleanChild([] {
    StartGridCase();
    for (int rule : {2, 3, 5, 6, 7}) {
      GridAlgorithm = rule;
      FillSlope();
      CHILD_EXPECT(Unstructure() == 1);
      const std::vector<double> base = CellListSnapshot();
      GridAlgorithm = rule + 30;
      FillSlope();
      CHILD_EXPECT(Unstructure() == 1);
      CHILD_EXPECT(CellListSnapshot() == base);
      CHILD_EXPECT(NoCells > 700);
    }
  });
}

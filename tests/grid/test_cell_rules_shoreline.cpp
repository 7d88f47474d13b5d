// Rules 10 and 12: the shoreline fitting of rule 10 and the shallow faces
// that rule 12 leaves closed between one-cell columns.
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

// B10 under 10 m of water, its first grid line j = 1 1 m above the surface:
// the dry corners of row j = 2 slide north to where the depth is 0.
TEST(CellRuleShoreline, DryCornersSlideToTheWaterline) {
  struct Case {
    std::string control;
    double y;
  };
  const Case cases[] = {{"", 1.0 + 1.0 / 11.0}, {"F 89 0.05\n", 1.05}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    ExpectCleanChild([&c] {
      StartGridCase("F 64 10\n" + c.control);
      FillFixtureBlock(FixtureBlock{}, [](int i, int j) {
        return FixturePoint{(double)i, (double)j, j == 1 ? 11.0 : 0.0, 10.0};
      });
      CHILD_EXPECT(Unstructure() == 1);
      CHILD_EXPECT(NoCells == 1000);
      bool fitted = true;
      for (int i = 2; i <= 11; ++i)
        for (int k = 2; k <= 11; ++k) {
          const int cell = GridCell[i][2][k];
          for (int p : {Cpoint1[cell], Cpoint5[cell]})
            fitted = fitted && std::fabs(Pointy[p] - c.y) <= 1e-6 && std::fabs(Pointx[p] - (i - 1)) <= 1e-12;
          for (int p : {Cpoint2[cell], Cpoint6[cell]})
            fitted = fitted && std::fabs(Pointy[p] - c.y) <= 1e-6 && std::fabs(Pointx[p] - i) <= 1e-12;
          // The wet corners stay.
          fitted = fitted && Pointy[Cpoint3[cell]] == 2.0 && Pointy[Cpoint8[cell]] == 2.0;
        }
      CHILD_EXPECT(fitted);
      // Every column stands straight: the geometry accepts the grid.
      metric();
      CHILD_EXPECT(Volume[GridCell[5][2][11]] > 0.0);
    });
  }
}

// A lone column with dry corners 1, 2 and 4: corner 1 takes the place of the
// nearer of corners 2 and 4 before they slide towards the wet corner 3.
TEST(CellRuleShoreline, ConvexCornerTakesTheNearerCorner) {
  ExpectCleanChild([] {
    StartGridCase("F 64 10\n");
    FixtureBlock b;
    b.iLast = 2;
    b.jLast = 2;
    FillFixtureBlock(b, [](int i, int j) {
      return FixturePoint{2.0 * i, (double)j, i == 2 && j == 2 ? 0.0 : 11.0, 10.0};
    });
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoCells == 10);
    const int top = GridCell[2][2][11];
    CHILD_EXPECT(Pointx[Cpoint5[top]] == 2.0 && Pointy[Cpoint5[top]] == 2.0);
    CHILD_EXPECT(Pointx[Cpoint6[top]] == 4.0 && std::fabs(Pointy[Cpoint6[top]] - (1.0 + 1.0 / 11.0)) <= 1e-12);
    CHILD_EXPECT(std::fabs(Pointx[Cpoint8[top]] - (2.0 + 2.0 / 11.0)) <= 1e-12 && Pointy[Cpoint8[top]] == 2.0);
    CHILD_EXPECT(Pointx[Cpoint7[top]] == 4.0 && Pointy[Cpoint7[top]] == 2.0);
    metric();
  });
}

// Two one-cell columns (2, 2) and (3, 2) share the face on grid line i = 2.
TEST(CellRuleShallowFaces, OneCellColumnsOverAShallowFace) {
  struct Case {
    double south, north, limit;
    bool linked;
  };
  const Case cases[] = {
      {0.0004, 0.0005, 0.001, false},
      {0.0004, 0.0005, 0.0009, true},
      // A corner above the water counts as 0 deep.
      {-0.5, 0.0011, 0.001, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.south << " " << c.north << " " << c.limit);
    ExpectCleanChild([&c] {
      StartGridCase("F 64 12\n");
      FixtureBlock b;
      b.iLast = 3;
      b.jLast = 2;
      FillFixtureBlock(b, [&c](int i, int j) {
        const double depth = i != 2 ? 0.005 : j == 1 ? c.south : c.north;
        return FixturePoint{(double)i, (double)j, -depth, 0.0};
      });
      DepthLimit2 = c.limit;
      CHILD_EXPECT(Unstructure() == 1);
      CHILD_EXPECT(NoCells == 2 && ColNoCells[1][1] == 2);
      CHILD_EXPECT(Ccelle[1] == (c.linked ? 2 : 0) && Ccellw[2] == (c.linked ? 1 : 0));
      CHILD_EXPECT((Csurfw[2] == Csurfe[1]) == c.linked);
    });
  }
}

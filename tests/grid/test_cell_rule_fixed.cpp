// The fixed-level rule's levels, counts and flattening, box blocks and
// marked columns.
#include <gtest/gtest.h>

#include <cmath>

#include "grid/unstructure.h"
#include "model/model.h"
#include "support/child.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

// One block of a single column (2, 2) with all four corner beds equal.
TEST(CellRuleFixed, BedOntoTheFixedLevelBelow) {
  struct Case {
    double bed, newBed;
    int count, cells;
  };
  const Case cases[] = {
      {3.5, 3.0, 8, 7}, {3.0, 3.0, 8, 7}, {3.0 - 1e-9, 3.0, 8, 7}, {-2.0, 0.0, 11, 10}, {10.5, 10.0, 1, 0},
      {10.0 - 1e-9, 10.0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << " bed " << c.bed);
    ExpectCleanChild([&c] {
      StartGridCase();
      FixtureBlock b;
      b.iLast = 2;
      b.jLast = 2;
      FillFixtureBlock(b, [&c](int i, int j) { return FixturePoint{(double)i, (double)j, c.bed, 10.0}; });
      CHILD_EXPECT(Unstructure() == 1);
      CHILD_EXPECT(NoCells == c.cells);
      CHILD_EXPECT(ColNoCells[1][1] == c.count && ColNoCellsUsed[2][2] == c.cells);
      CHILD_EXPECT(GridZ[1][1][1] == c.newBed);
      bool low = true;
      for (int k = 2; k <= 12 - c.count; ++k) low = low && GridZ[1][1][k] == c.newBed;
      CHILD_EXPECT(low);
      // "0 = no cell": slot 0 only for a column that got cells.
      CHILD_EXPECT(GridZ[2][2][0] == (c.cells > 0 ? 1.0 : 0.0));
      if (c.cells > 0) CHILD_EXPECT(Csurfb[1] > 0 && Fcell1[Csurfb[1]] == 0 && Ccellb[1] == 0);
    });
  }
}

TEST(CellRuleFixed, DeepestCornerSetsTheColumnAndFlattens) {
  ExpectCleanChild([] {
    StartGridCase();
    FixtureBlock b;
    b.iLast = 2;
    b.jLast = 2;
    // Corners (1, y) at bed 3.5, (2, y) at bed 2.5.
    FillFixtureBlock(b, [](int i, int j) { return FixturePoint{(double)i, (double)j, i == 1 ? 3.5 : 2.5, 10.0}; });
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoCells == 8 && GridCell[2][2][4] == 1);
    // The shallow corners keep their bed at 3.0 but get 2.0 at level 3.
    CHILD_EXPECT(GridZ[1][1][1] == 3.0 && GridZ[1][1][3] == 2.0 && GridZ[1][1][4] == 3.0);
    CHILD_EXPECT(GridZ[2][1][1] == 2.0 && GridZ[2][1][3] == 2.0);
    CHILD_EXPECT(Pointz[Cpoint1[1]] == 2.0 && Pointz[Cpoint4[1]] == 2.0 && Pointz[Cpoint2[1]] == 2.0);
  });
}

TEST(CellRuleFixed, BoxBlockAndMarkedColumns) {
  ExpectCleanChild([] {
    StartGridCase();
    FillB10();
    MakeBoxBlock(4);
    ColumnMarkGrid[3][2] = 1;
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoCells == 400);
    const double levels[5] = {8.0, 8.5, 9.0, 9.5, 10.0};
    bool ok = true;
    for (int k = 7; k <= 11; ++k) ok = ok && GridZ[5][5][k] == levels[k - 7];
    CHILD_EXPECT(ok);
    CHILD_EXPECT(ColNoCells[5][5] == 5 && GridZ[5][5][6] == 3.5 + 6.5 * 5 / 10);  // lower levels untouched
    // A marked column of a box block gets its cells, but no slot-0 entry.
    CHILD_EXPECT(GridCell[3][2][8] == 5 && GridZ[3][2][0] == 0.0 && GridZ[4][2][0] == 9.0);

    // In a terrain block a marked column gets no cells and keeps 0.0.
    FillB10();
    ColumnMarkGrid[3][2] = 1;
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoCells == 693 && GridZ[3][2][0] == 0.0 && GridZ[4][2][0] == 8.0);
    CHILD_EXPECT(Ccelle[7] == 0 && Ccellw[8] == 0);
  });
}

// Two columns side by side in i, of 5 and 7 cells: the taller one shares the
// shorter one's east faces only where both have a cell at the same level.
TEST(CellRuleFixed, ColumnsOfDifferentHeightShareFacesLevelByLevel) {
  ExpectCleanChild([] {
    StartGridCase();
    FixtureBlock b;
    b.iLast = 3;
    b.jLast = 2;
    FillFixtureBlock(b, [](int i, int j) { return FixturePoint{(double)i, (double)j, i == 3 ? 3.5 : 5.5, 10.0}; });
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoCells == 12 && ColNoCellsUsed[2][2] == 5 && ColNoCellsUsed[3][2] == 7);
    CHILD_EXPECT(GridZ[2][2][0] == 1.0 && GridZ[3][2][0] == 6.0);
    // Levels 5 and 6 of the east column: no west neighbour, a face of their own.
    for (int c : {6, 7}) CHILD_EXPECT(Ccellw[c] == 0 && Fcell1[Csurfw[c]] == 0 && Fcell2[Csurfw[c]] == c);
    // Levels 7 to 11: shared.
    for (int k = 7; k <= 11; ++k) {
      const int w = GridCell[2][2][k], e = GridCell[3][2][k];
      CHILD_EXPECT(Ccellw[e] == w && Ccelle[w] == e && Csurfw[e] == Csurfe[w]);
      CHILD_EXPECT(Fcell1[Csurfw[e]] == w && Fcell2[Csurfw[e]] == e);
    }
    // West column 6 + 4 x 5 faces; east column 6 + 5 + 5 x 4.
    CHILD_EXPECT(NoSurfaces == 26 + 31);
  });
}

// The cell rule of "F 137": columns stacked from the bed up, the top cell of
// a shorter column facing the surplus cells of a taller one through the
// multi-connection lists.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "grid/cell_loop.h"
#include "grid/cell_rule_variant.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "support/b10_cases.h"
#include "support/child.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

// On S: 10, 5 and 3 cells (the deepest points get nk levels here, the count
// is bounded to nk - 1 cells); the top cell T of column 11 lists cells 3 to 5
// of column 10, and column 10's lists cells 5 to 10 of column 9.
TEST(VariantRule, ListsOnVariantS) {
  ExpectCleanChild([] {
    StartGridCase("F 137 1\nF 64 11\n");
    FillS();
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoCells == 880);
    bool right = true;
    for (int j = 2; j <= 11; ++j) {
      right = right && ColNoCellsUsed[9][j] == 10 && ColNoCellsUsed[10][j] == 5 && ColNoCellsUsed[11][j] == 3;
      const int low10 = (int)GridZ[10][j][0], low11 = (int)GridZ[11][j][0];
      const int T = low11 + 2;
      // From the bed up, at levels 2 to n + 1.
      right = right && GridCell[11][j][2] == low11 && GridCell[11][j][4] == T && GridCell[11][j][5] == 0;
      right = right && Cnomultw[T] == 3 && Cnomulte[T] == 0 && Cnomults[T] == 0 && Cnomultn[T] == 0;
      for (int q = 0; q < 3; ++q) {
        const int listed = low10 + 2 + q;
        right = right && Cmultw[T][q] == listed && Ccelle[listed] == T && Fcell2[Csurfe[listed]] == T;
      }
      right = right && Fcell1[Csurfw[T]] == low10 + 3 && Fcell2[Csurfw[T]] == T && FsideOpen[Csurfw[T]] == 1;
      // The lower cells share their faces.
      right = right && Csurfw[low11 + 1] == Csurfe[low10 + 1] && Csurfw[T] != Csurfe[low10 + 2];
      right = right && Cnomultw[low10 + 4] == 6 && Cmultw[low10 + 4][5] == (int)GridZ[9][j][0] + 9;
    }
    CHILD_EXPECT(right);
    // Columns of equal count list nothing: 20 entries in all.
    int lists = 0;
    for (int c = 1; c <= NoCells; ++c)
      lists += (Cnomults[c] > 0) + (Cnomulte[c] > 0) + (Cnomultn[c] > 0) + (Cnomultw[c] > 0);
    CHILD_EXPECT(lists == 20);
    metric();
    double volume = 0.0;
    for (int n = 1; n <= NoCells; ++n) volume += Volume[n];
    CHILD_EXPECT_NEAR(volume, 795.0, 795.0 * 1e-9);
    // A second build clears the lists it does not make again.
    FillB10();
    CHILD_EXPECT(Unstructure() == 1);
    lists = 0;
    for (int c = 0; c < MaxCeller; ++c)
      lists += (Cnomults[c] > 0) + (Cnomulte[c] > 0) + (Cnomultn[c] > 0) + (Cnomultw[c] > 0);
    CHILD_EXPECT(lists == 0 && NoCells == 1000);
  });
}

// The corner levels at a point whose columns have A and B cells (A the
// fewest), depth 0 to 9 (bed 0, surface 9).
TEST(VariantRule, CornerLevels) {
  struct Case {
    const char* what;
    int N, A, B, u, m;
    double bottom, top;
  };
  const Case cases[] = {
      {"the shorter column, cell 1 of 3", 4, 3, 5, 3, 1, 0.0, 3.0},
      {"the shorter column's top cell", 4, 3, 5, 3, 3, 6.0, 9.0},
      {"the taller column below the top layer", 4, 3, 5, 5, 2, 3.0, 6.0},
      {"the taller column, cell 3 in the top layer", 4, 3, 5, 5, 3, 6.0, 7.0},
      {"the taller column, cell 4", 4, 3, 5, 5, 4, 7.0, 8.0},
      {"the taller column's top cell", 4, 3, 5, 5, 5, 8.0, 9.0},
      {"equal columns", 4, 3, 3, 3, 2, 3.0, 6.0},
      {"a one-level point", 1, 3, 5, 5, 2, 9.0, 9.0},
      {"one cell", 2, 1, 1, 1, 1, 0.0, 9.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectCleanChild([&c] {
      StartGridCase("F 137 1\n");
      GridZ[5][5][1] = 0.0;
      GridZ[5][5][NoGridLinesK] = 9.0;
      ColNoCells[5][5] = c.N;
      ColWorkA[5][5] = c.A;
      ColWorkB[5][5] = c.B;
      double bottom = -99, top = -99;
      VariantCornerLevels(CellSpot{5, 5, c.m + 1, c.m, c.u}, 5, 5, bottom, top);
      CHILD_EXPECT_NEAR(bottom, c.bottom, 1e-9);
      CHILD_EXPECT_NEAR(top, c.top, 1e-9);
    });
  }
}

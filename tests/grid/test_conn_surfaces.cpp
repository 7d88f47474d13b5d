// Joining faces between blocks: the edge test, columns of unequal height, and
// a pair list that runs full.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "grid/conn_surfaces.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "support/child.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// B10 and a block north of it whose line 12 lies on B10's line 11; the north
// block's bed is `northBed`.
void FillTwoBlocks(double northBed) {
  FillB10();
  FixtureBlock b;
  b.block = 2;
  b.jFirst = 13;
  b.jLast = 22;
  FillFixtureBlock(b, [northBed](int i, int j) { return FixturePoint{(double)i, (double)(j - 1), northBed, 10.0}; });
  NoConnections = 1;
}

}  // namespace

TEST(ConnSurfaces, EdgesCoincide) {
  ExpectCleanChild([] {
    MatchTolerance = 1e-5;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
      double x1, x2, xa, xb, y1, y2, ya, yb;
      int result;
    };
    const Case cases[] = {
        {0, 1, 0, 1, 0, 0, 0, 0, 1},
        {0, 1, 1, 0, 0, 0, 0, 0, 2},
        {0, 1, 0 + 0.9e-5, 1, 0, 0, 0, -0.9e-5, 1},
        {0, 1, 0.5, 1, 0, 0, 0, 0, 0},
        {0, 1, 0, 1, 0, 0, 0, 1, 0},
        {nan, 1, nan, 1, 0, 0, 0, 0, 0},
        {5, 6, 5, 6, 7, 7, 7, 7 + 1e-3, 0},
    };
    for (const Case& c : cases)
      CHILD_EXPECT(EdgesCoincide(c.x1, c.x2, c.xa, c.xb, c.y1, c.y2, c.ya, c.yb) == c.result);
    // A difference equal to the tolerance does not match.
    MatchTolerance = 0.5;
    CHILD_EXPECT(EdgesCoincide(0, 1, 0.5, 1, 0, 0, 0, 0) == 0);
    CHILD_EXPECT(EdgesCoincide(0, 1, 0.25, 1, 0, 0, 0, 0) == 1);
  });
}

// Columns of 7 (B10) and 5 cells: rule 0 joins the top five levels and leaves
// the two lowest B10 cells open; rule 30 then lets the shorter column's bottom
// cell face the longer column's bottom cell.
TEST(ConnSurfaces, ColumnsOfUnequalHeight) {
  for (int rule : {0, 30}) {
    SCOPED_TRACE(testing::Message() << " rule " << rule);
    ExpectCleanChild([rule] {
      StartGridCase();
      FillTwoBlocks(5.5);
      GridAlgorithm = rule;
      CHILD_EXPECT(Unstructure() == 1);
      CHILD_EXPECT(NoCells == 1200 && NoConnSurfaces == 50);
      const int b0 = (int)GridZ[4][11][0];  // B10 column (4, 11), levels 5..11
      const int m0 = (int)GridZ[4][13][0];  // north column (4, 13), levels 7..11
      for (int up = 3; up <= 6; ++up) CHILD_EXPECT(Ccelln[b0 + up] == m0 + up - 2);
      if (rule == 0) {
        CHILD_EXPECT(Ccelln[b0 + 2] == m0 && Ccells[m0] == b0 + 2);
        CHILD_EXPECT(Ccelln[b0] == 0 && Ccelln[b0 + 1] == 0);
      } else {
        CHILD_EXPECT(Ccelln[b0 + 2] == 0 && Fcell2[Csurfn[b0 + 2]] == 0);
        CHILD_EXPECT(Ccelln[b0] == m0 && Ccells[m0] == b0);
        CHILD_EXPECT(Fcell1[Csurfn[b0]] == b0 && Fcell2[Csurfn[b0]] == m0);
        CHILD_EXPECT(Fcell1[Csurfs[m0]] == b0 && Fcell2[Csurfs[m0]] == m0);
        // The last pair of the column was rewritten, not added.
        int pair = 0;
        for (int p = 1; p <= NoConnSurfaces; ++p)
          if (ConnSurfaces[p][1] == Csurfs[m0]) pair = p;
        CHILD_EXPECT(pair > 0 && ConnSurfaces[pair][0] == Csurfn[b0]);
      }
    });
  }
}

// With room for 49 pairs the 50th join is refused before anything is linked.
TEST(ConnSurfaces, FullListRefusesTheJoin) {
  const std::string log = ExpectCleanChild([] {
    StartGridCase("", [] { MaxEdges = 50; });
    FillTwoBlocks(3.5);
    NoConnections = 0;
    CHILD_EXPECT(Unstructure() == 1);
    NoConnections = 1;
    ConnSurfacesRefused = 0;
    ConnectBlockSurfaces();
    CHILD_EXPECT(NoConnSurfaces == 49 && NoConnSurfacesGrid == 49 && ConnSurfacesRefused > 0);
    // Columns 2..8 of row 11 joined (7 levels each); column 9 left open.
    const int joined = (int)GridZ[8][11][0] + 6, open = (int)GridZ[9][11][0] + 6;
    CHILD_EXPECT(Ccelln[joined] > 700 && Ccelln[open] == 0 && Fcell2[Csurfn[open]] == 0);
    // The partner that was found keeps its face open too.
    const int partner = (int)GridZ[9][13][0] + 6;
    CHILD_EXPECT(Ccells[partner] == 0 && Fcell1[Csurfs[partner]] == 0 && Fcell2[Csurfs[partner]] == partner);
    CHILD_EXPECT(ConnSurfaces[49][0] == Csurfn[(int)GridZ[8][11][0]]);
  });
  EXPECT_NE(log.find("Error, increase 5th integer on F 65 data set, now at: 50\n"), std::string::npos);
}

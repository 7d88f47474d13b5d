#include <gtest/gtest.h>

#include <cmath>

#include "grid/interpolate_variables.h"
#include "grid/metric.h"
#include "grid/nested_links.h"
#include "model/model.h"
#include "support/cell_box.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Block 1: 6 x 6 columns of 1 m, 4 layers of 0.25 m.  Block 2 (nested, level
// 1): 2 x 2 columns of 0.5 m over x, y in [2, 3], one layer from 0 to 0.8.
void BuildNestedGrid() {
  SetBlock(1, 2, 7, 2, 7);
  BuildCellBox(1, 4, [](int i, int j, int k) { return Corner3{i - 1.0, j - 1.0, (k - 1) * 0.25}; });
  SetBlock(2, 10, 11, 10, 11, 1);
  BuildCellBox(2, 1, [](int i, int j, int k) { return Corner3{2 + 0.5 * (i - 9), 2 + 0.5 * (j - 9), (k - 1) * 0.8}; });
  for (int i = 1; i <= 7; ++i)
    for (int j = 1; j <= 7; ++j) GridX[i][j] = i - 1.0, GridY[i][j] = j - 1.0;
  for (int i = 9; i <= 11; ++i)
    for (int j = 9; j <= 11; ++j) GridX[i][j] = 2 + 0.5 * (i - 9), GridY[i][j] = 2 + 0.5 * (j - 9);
}

// Cell of block 1 in column (i, j), layer k.
int Outer(int i, int j, int k) { return ((i - 2) * 6 + (j - 2)) * 4 + k; }
int Nested(int i, int j) { return (int)GridZ[i][j][0]; }

void AddEntry(int f) {
  ++NoNestEntries;
  NestSurf[NoNestEntries] = f;
  NestBlock[NoNestEntries] = 2;
}

TEST(NestDonors, EntriesOfANestedBlock) {
  struct Case {
    const char* name;
    int entries;    // 1: only the east entry
    int topFaces;   // F 241
  };
  for (const Case& k : {Case{"single entry", 1, 0}, Case{"east edge", 3, 0}, Case{"top face", 3, 1}}) {
    SCOPED_TRACE(k.name);
    ExpectCleanChild([&] {
      StartCellTest([&] { NestTopSurfaces = k.topFaces; });
      BuildNestedGrid();
      const int east = Csurfe[Nested(11, 10)];
      AddEntry(east);
      if (k.entries > 1) {
        // A face with nothing beyond it: stale slots from a previous grid go.
        AddEntry(Csurfe[Outer(7, 2, 1)]);
        for (int s = 0; s < 4; ++s) NestDonor[2][s] = 5;
        AddEntry(Csurft[Nested(11, 10)]);
      }
      metric();
      if (k.entries == 1) {
        for (int s = 0; s < 4; ++s) CHILD_EXPECT(NestDonor[1][s] == 0);
        return;
      }
      // Nearest surface columns east of the face at x = 3, y = 2.25, each
      // taken down to the cell nearest the face centre level 0.4.
      const int expect[4] = {Outer(5, 4, 2), Outer(5, 3, 2), Outer(5, 5, 2), Outer(6, 4, 2)};
      for (int s = 0; s < 4; ++s) CHILD_EXPECT_NEAR(NestDonor[1][s], expect[s], 0);
      const double len = std::sqrt(0.25 + 0.0625 + 0.025 * 0.025);
      CHILD_EXPECT_NEAR(NestDir[1][0][0], 0.5 / len, 1e-12);
      CHILD_EXPECT_NEAR(NestDir[1][0][1], 0.25 / len, 1e-12);
      CHILD_EXPECT_NEAR(NestDir[1][0][2], -0.025 / len, 1e-12);
      for (int s = 0; s < 4; ++s) CHILD_EXPECT(NestDonor[2][s] == 0 && NestDir[2][s][0] == 0.0);
      if (k.topFaces) {
        // Nearest cell of block 1 above the top face centre (2.75, 2.25, 0.8).
        CHILD_EXPECT(NestDonor[3][0] == Outer(4, 4, 4));
        for (int s = 1; s < 4; ++s)
          CHILD_EXPECT(NestDonor[3][s] == 0 && NestDir[3][s][0] == 0.0 && NestDir[3][s][2] == 0.0);
      } else {
        // A horizontal face has nothing beyond it in plan.
        CHILD_EXPECT(NestDonor[3][0] == 0);
      }
    });
  }
}

TEST(NestDonors, CouplingOffMarksTheNestedBlocks) {
  ExpectCleanChild([] {
    StartCellTest([] { NestCouplingOff = 1; });
    BuildNestedGrid();
    AddEntry(Csurfe[Nested(11, 10)]);
    AddEntry(Csurfe[Nested(11, 11)]);
    metric();
    CHILD_EXPECT(BlockCoupled[1] == 0 && BlockCoupled[2] == 1 && NestDonor[1][0] == 0);
  });
}

TEST(NearestCells, MapByVariant) {
  struct Case {
    const char* name;
    double blend;   // F 66
    int feedback;   // F 261
    int expect;     // Cnearest of nested cell (10,10); -1: the column variant's pick
  };
  const Case cases[] = {
      {"F 66 0, F 261 10", 0.0, 10, 0},
      {"F 66 0.5, F 261 0: brute force", 0.5, 0, Outer(4, 4, 2)},
      {"F 261 2: by columns", 0.0, 2, Outer(4, 4, 2)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ExpectCleanChild([&] {
      StartCellTest([&] {
        BedDataMode = 1;
        NearestBlend = k.blend;
        NestFeedback = k.feedback;
      });
      BuildNestedGrid();
      AddEntry(Csurfe[Nested(11, 10)]);
      AddEntry(Csurfe[Nested(11, 11)]);
      metric();
      InterpolateVariables();
      metric();
      int nonzero = 0;
      for (int c = 1; c < MaxCeller; ++c) nonzero += Cnearest[c] != 0;
      CHILD_EXPECT_NEAR(Cnearest[Nested(10, 10)], k.expect, 0);
      if (k.expect == 0) CHILD_EXPECT(nonzero == 0);
    });
  }
}

TEST(NearestCells, RunsWithoutTheNestedArrays) {
  ExpectCleanChild([] {
    StartCellTest([] {
      MaxNested = 1;
      NearestBlend = 0.5;
    });
    CHILD_EXPECT(NestSurf.empty() && !Cnearest.empty());
    BuildNestedGrid();
    metric();
    CHILD_EXPECT(Volume[1] == 0.25);
    // Without the nearest-cell array the geometry skips the map.
    Cnearest.release();
    metric();
    CHILD_EXPECT(Volume[1] == 0.25);
  });
}

// Hand-made columns of one cell each along x: block 1 at x = 2, 3 (radius
// 1.0), the nested column (10,2) at x = p, and on request a later outer
// block 3 at x = 4.5 whose radius is 2.0.
void LinkGrid(double p, bool laterBlock) {
  SetBlock(1, 2, 3, 2, 2);
  SetBlock(2, 10, 10, 2, 2, 1);
  if (laterBlock) SetBlock(3, 6, 6, 2, 2);
  auto column = [](int i, double x, double half) {
    const int c = ++NoCells;
    GridZ[i][2][0] = c;
    Cidist[c] = Cjdist[c] = half;
    Ckdist[c] = 0.5;
    for (int j = 1; j <= 2; ++j) GridX[i][j] = x, GridY[i][j] = 0.0;
  };
  column(2, 2.0, 0.5);
  column(3, 3.0, 0.5);
  column(10, p, 0.25);
  GridX[9][1] = GridX[9][2] = p - 0.5;
  GridY[9][1] = GridY[9][2] = 0.0;
  if (laterBlock) column(6, 4.5, 1.0);
  NoNestEntries = 2;
}

TEST(NestedLinks, ColumnsAndGridPoints) {
  struct Case {
    const char* name;
    double p;
    bool later;
    int link;
  };
  const Case cases[] = {{"inside the radius", 3.9, false, 2},
                        {"at exactly the radius", 4.0, false, 0},
                        {"later outer block wins though farther", 3.4, true, 4}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ExpectCleanChild([&] {
      StartCellTest([] {
        BedDataMode = 1;
        NestFeedback = 1;
      });
      LinkGrid(k.p, k.later);
      InterpolateVariables();
      CHILD_EXPECT(BnestLink[pointbed[10][2]] == k.link);
      CHILD_EXPECT(BnestLink[1] == 0 && BnestLink[2] == 0);
      if (!k.later) {
        // Grid point (3,2) of block 1 (x = 3) and its nearest nested grid point.
        CHILD_EXPECT_NEAR(GridX[9][1], k.p - 0.5, 0);
        CHILD_EXPECT_NEAR(GridX[10][1], k.p, 0);
        const bool linked = k.p - 0.5 - 3.0 < 1.0;
        CHILD_EXPECT_NEAR(NestedParentIJ[3][2][0], linked ? 9 : 0, 0);
        CHILD_EXPECT_NEAR(NestedParentIJ[3][2][1], linked ? 1 : 0, 0);
        CHILD_EXPECT(NestedParentIJ[10][2][0] == 0);
      }
    });
  }
}

TEST(NestedLinks, SingleBlockLinksNothing) {
  ExpectCleanChild([] {
    StartCellTest([] {
      BedDataMode = 1;
      NestFeedback = 1;
    });
    SetBlock(1, 2, 3, 2, 2);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 2; ++j) GridX[i][j] = i, GridY[i][j] = j;
    GridZ[2][2][0] = 1, GridZ[3][2][0] = 2, NoCells = 2;
    Cidist[1] = Cjdist[1] = Cidist[2] = Cjdist[2] = 5.0;
    NestedParentIJ[2][2][0] = 7;
    NoNestEntries = 2;
    InterpolateVariables();
    CHILD_EXPECT(BnestLink[1] == 0 && BnestLink[2] == 0 && NestedParentIJ[2][2][0] == 0);
  });
}

}  // namespace

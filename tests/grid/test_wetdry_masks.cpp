// The wet/dry mask clean-up on hand-set level counts, cell counts and levels.
#include <gtest/gtest.h>

#include <cmath>

#include "grid/wetdry_masks.h"
#include "model/model.h"
#include "support/child.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Every grid point: count p, bed `bed`, surface 10.0; every column: count c.
void Fill(int p, int c, double bed = 5.0) {
  for (int i = 0; i <= NoGridLinesI + 1; ++i)
    for (int j = 0; j <= NoGridLinesJ + 1; ++j) {
      ColNoCells[i][j] = p;
      ColNoCellsUsed[i][j] = c;
      GridZ[i][j][1] = bed;
      GridZ[i][j][NoGridLinesK] = 10.0;
    }
}

void Options(int a1, int a2, int a4, int g) {
  AdaptOption1 = a1;
  AdaptOption2 = a2;
  AdaptOption4 = a4;
  AdaptiveGridMode = g;
  MinDepth1 = 0.001;
  MinDepth2 = 0.01;
  DebugNeighbourDump = 0;
}

template <typename F>
void InChild(F body) {
  ExpectCleanChild([&body] {
    StartGridCase();
    body();
  });
}

}  // namespace

TEST(WetDryMasks, SingleWetPointIsDried) {
  InChild([] {
    Options(1, 0, 1, 0);
    Fill(1, 0);
    ColNoCells[5][5] = 4;
    FixWetDryMasks(2, 11, 2, 11);
    CHILD_EXPECT(ColNoCells[5][5] == 1);
    ColNoCells[5][5] = 4;
    DebugNeighbourDump = 2;
    FixWetDryMasks(2, 11, 2, 11);
    CHILD_EXPECT(ColNoCells[5][5] == 4);
    // A wet neighbour keeps it.
    DebugNeighbourDump = 0;
    ColNoCells[6][5] = 3;
    FixWetDryMasks(2, 11, 2, 11);
    CHILD_EXPECT(ColNoCells[5][5] == 4 && ColNoCells[6][5] == 3);
  });
}

// A dry pair along i with wet points on both sides in j is wetted, and both
// points are lowered to a depth just above MinDepth1.
TEST(WetDryMasks, DryPairBetweenWetLinesIsWetted) {
  for (int option : {0, 2, 3, 11}) {
    InChild([option] {
      Options(1, option, 1, 0);
      Fill(3, 0);
      for (int i = 0; i <= NoGridLinesI + 1; ++i) {
        ColNoCells[i][5] = 1;
        GridZ[i][5][1] = 10.0;
      }
      FixWetDryMasks(2, 11, 2, 11);
      const bool wetted = option != 0;
      CHILD_EXPECT((ColNoCells[4][5] == 2) == wetted);
      CHILD_EXPECT((GridZ[4][5][1] == 10.0 - (1e-6 + 0.001)) == wetted);
      // Pairs start at p = IFirst + 1: points on line IFirst stay.
      CHILD_EXPECT(ColNoCells[2][5] == 1 && GridZ[2][5][1] == 10.0);
      // Only the dry line's points change.
      CHILD_EXPECT(ColNoCells[4][4] == 3 && GridZ[4][4][1] == 5.0);
    });
  }
}

TEST(WetDryMasks, IsolatedColumnsAndDeadEndChannels) {
  InChild([] {
    // A pool of 3 x 3 columns and a one-column channel of 5 east of it.
    auto pool = [] {
      Fill(3, 0);
      for (int i = 2; i <= 4; ++i)
        for (int j = 2; j <= 4; ++j) ColNoCellsUsed[i][j] = 2;
      for (int i = 5; i <= 9; ++i) ColNoCellsUsed[i][3] = 2;
      ColNoCellsUsed[11][11] = 2;  // alone
    };
    pool();
    Options(1, 0, 0, 0);
    RemoveIsolatedColumns(2, 11, 2, 11);
    int pool9 = 0, channel = 0;
    for (int i = 2; i <= 4; ++i)
      for (int j = 2; j <= 4; ++j) pool9 += ColNoCellsUsed[i][j] > 0;
    for (int i = 5; i <= 9; ++i) channel += ColNoCellsUsed[i][3] > 0;
    CHILD_EXPECT(pool9 == 9 && channel == 0 && ColNoCellsUsed[11][11] == 0);

    // Only the fourth option: a column with one open face stays.
    pool();
    Options(0, 0, 1, 0);
    RemoveIsolatedColumns(2, 11, 2, 11);
    CHILD_EXPECT(ColNoCellsUsed[9][3] == 2 && ColNoCellsUsed[11][11] == 0);

    // A face whose two points are dry is closed.
    pool();
    for (int j = 0; j <= NoGridLinesJ + 1; ++j) ColNoCells[8][j] = 1;
    RemoveIsolatedColumns(2, 11, 2, 11);
    CHILD_EXPECT(ColNoCellsUsed[9][3] == 0 && ColNoCellsUsed[8][3] == 2);

    // The defaults change no bed level.
    pool();
    Options(1, 0, 1, 0);
    RemoveIsolatedColumns(2, 11, 2, 11);
    FixWetDryMasks(2, 11, 2, 11);
    bool beds = true;
    for (int i = 0; i <= 13; ++i)
      for (int j = 0; j <= 25; ++j) beds = beds && GridZ[i][j][1] == 5.0;
    CHILD_EXPECT(beds);
  });
}

// A shallow face between two wet columns (2, 3) and (2, 4): its points (1, 3)
// and (2, 3) have depth 0.0004 each, S = 0.0008; the other points are deep.
// With 5 and 8 a quarter of the column's mean depth counts only for a column
// of one cell whose far neighbour is dry.
TEST(WetDryMasks, ShallowFacesAreLowered) {
  struct Case {
    int option;
    double depth;  // depth of the face points afterwards
    int cells = 2;  // cells of the two columns
  };
  const double quarter = (5.0 + 5.0 + 0.0004 + 0.0004) / 16.0;
  const Case cases[] = {{1, 0.0008}, {4, 0.002},     {7, 0.01},    {0, 0.0004},     {2, 0.0004},
                        {6, quarter}, {5, 0.001},    {8, 0.01},    {5, quarter, 1}, {8, quarter, 1}};
  for (const Case& c : cases) {
    InChild([c] {
      Options(0, c.option, 0, 0);
      Fill(3, 0);
      ColNoCellsUsed[2][3] = ColNoCellsUsed[2][4] = c.cells;
      GridZ[1][3][1] = GridZ[2][3][1] = 10.0 - 0.0004;
      RemoveIsolatedColumns(2, 11, 2, 11);
      CHILD_EXPECT_NEAR(10.0 - GridZ[1][3][1], c.depth, 1e-12);
      CHILD_EXPECT_NEAR(10.0 - GridZ[2][3][1], c.depth, 1e-12);
      CHILD_EXPECT(GridZ[1][2][1] == 5.0);
    });
  }
}

// A dry pair on line j = 5 under two wet points north and south at i = 4, 5.
// 11 wets (4, 5)-(5, 5) in its first step; 12 only has the loose test, which
// meets (3, 5)-(4, 5) first and so blocks the pair after it.
TEST(WetDryMasks, LooseDryPairTest) {
  struct Case {
    int option;
    int p3, p4, p5;  // counts of (3, 5), (4, 5), (5, 5) afterwards
  };
  for (const Case& c : {Case{0, 1, 1, 1}, Case{11, 1, 2, 2}, Case{12, 2, 2, 1}}) {
    InChild([c] {
      Options(1, c.option, 1, 0);
      Fill(1, 0);
      for (int i : {4, 5}) ColNoCells[i][4] = ColNoCells[i][6] = 3;
      FixWetDryMasks(2, 11, 2, 11);
      CHILD_EXPECT(ColNoCells[3][5] == c.p3 && ColNoCells[4][5] == c.p4 && ColNoCells[5][5] == c.p5);
      CHILD_EXPECT(ColNoCells[6][5] == 1 && ColNoCells[4][6] == 3);
    });
  }
}

// Option 3 dries a pair whose depths have opposite signs and sum to less
// than a tenth of MinDepth1.
TEST(WetDryMasks, UnevenPairIsDried) {
  for (int option : {2, 3}) {
    InChild([option] {
      Options(1, option, 1, 0);
      Fill(3, 0);
      GridZ[4][5][1] = 10.01;  // depth -0.01
      GridZ[5][5][1] = 9.995;  // depth 0.005: sum below 0.0001
      GridZ[7][5][1] = 10.01;
      GridZ[8][5][1] = 9.98;  // depth 0.02: sum above
      FixWetDryMasks(2, 11, 2, 11);
      const int dried = option == 3 ? 1 : 3;
      CHILD_EXPECT(ColNoCells[4][5] == dried && ColNoCells[5][5] == dried);
      CHILD_EXPECT(ColNoCells[7][5] == 3 && ColNoCells[8][5] == 3);
    });
  }
}

TEST(WetDryMasks, AdaptiveGridModeLowersWetCorners) {
  InChild([] {
    Options(0, 0, 0, 1);
    Fill(3, 0, 9.999);
    ColNoCellsUsed[5][5] = 1;
    ColNoCells[4][4] = 1;
    RemoveIsolatedColumns(2, 11, 2, 11);
    CHILD_EXPECT_NEAR(GridZ[5][5][1], 9.99, 1e-12);
    CHILD_EXPECT_NEAR(GridZ[4][5][1], 9.99, 1e-12);
    CHILD_EXPECT(GridZ[4][4][1] == 9.999 && GridZ[6][6][1] == 9.999);
  });
}

// A block on the grid's edges: the tests reach beyond the grid, which reads
// as dry and is never written (index checks are on in this build).
TEST(WetDryMasks, BlockOnTheGridEdges) {
  for (int option : {2, 3, 5, 8, 11, 12}) {
    InChild([option] {
      Options(1, option, 1, 1);
      Fill(2, 1, 9.9995);
      for (int j = 0; j <= NoGridLinesJ + 1; ++j) ColNoCells[NoGridLinesI + 1][j] = 1;
      FixWetDryMasks(1, NoGridLinesI + 1, 1, NoGridLinesJ + 1);
      RemoveIsolatedColumns(1, NoGridLinesI + 1, 1, NoGridLinesJ + 1);
      CHILD_EXPECT(ColNoCellsUsed[5][5] == 1);
    });
  }
}

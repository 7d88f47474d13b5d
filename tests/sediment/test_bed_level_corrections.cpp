// The bed smoothing of "F 144" on the 3 x 3 block and the boundary bed
// correction of "F 222" at the channel's outflow end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/allocation_count.h"
#include "bed_channel.h"
#include "model/model.h"
#include "sediment/boundary_bed_correction.h"
#include "sediment/smooth_bed_levels.h"
#include "sediment_case.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Sums the areas of the up to four cells that meet at grid point (i, j). Level 0 of GridZ holds a
// cell number stored as a double, and 0 there means no cell, so a column cleared by KeepColumnsWet
// adds nothing.
double CellsAround(int i, int j) {
  double a = 0.0;
  for (int p : {i, i + 1})
    for (int q : {j, j + 1}) {
      const int c = (int)GridZ[p][q][0];
      a += c > 0 ? Careaz[c] : 0.0;
    }
  return a;
}

// The bed volume as the grid-line passes keep it: z times the cell area
// around the point.
double CellVolume() {
  // Each cell counts with its full area at all four of its corners, so a 1 m2 cell with its
  // corners at level 1 adds 4, not 1. The sum therefore serves only for comparing before with
  // after, and the wet columns must stay the same in between.
  double v = 0.0;
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) v += GridZ[i][j][1] * CellsAround(i, j);
  return v;
}

// Takes every column not listed out of the grid by clearing its cell number in GridZ; the bed
// levels in GridZ stay. It must run before CellsAround or CellVolume, which read those numbers.
void KeepColumnsWet(std::initializer_list<std::pair<int, int>> wet) {
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j) {
      bool keep = false;
      for (auto [p, q] : wet) keep = keep || (p == i && q == j);
      if (!keep) GridZ[i][j][0] = 0.0;
    }
}

// Smooths once more, so the levels change again: call it after the level checks. An earlier
// SmoothBedLevels must have run, since only repeated calls are held to allocate nothing.
void NoSecondAllocation() {
  const long long n = AllocationCount();
  SmoothBedLevels();
  CHILD_EXPECT(AllocationCount() == n);
}

TEST(SmoothBedLevels, BedformDiffusionPair) {
  ExpectCleanChild([] {
    StartSedimentColumns("F 144 1 1.0\n");
    TimeStep = 1.0;
    KeepColumnsWet({{2, 3}, {3, 3}});
    // Columns (2, 3) and (3, 3) share the segment (2, 2)-(2, 3).
    GridZ[2][3][1] = 0.1;
    SmoothBedLevels();
    // 0.0025 m crosses the segment, 2.5 % of the 0.1 m difference. Both end points touch the same
    // two wet cells, so one falls by as much as the other rises.
    CHILD_EXPECT_NEAR(GridZ[2][3][1], 0.0975, 1e-15);
    CHILD_EXPECT_NEAR(GridZ[2][2][1], 0.0025, 1e-15);
    NoSecondAllocation();
  });
}

TEST(SmoothBedLevels, FirstPassKeepsTheEndLines) {
  ExpectCleanChild([] {
    StartSedimentColumns("F 144 1 1.0\n");
    TimeStep = 1.0;
    // One row of columns: the second pass has no pairs.
    KeepColumnsWet({{2, 2}, {3, 2}, {4, 2}});
    // The levels differ along j only, so each segment shared by two columns that are neighbours in
    // i has a difference to even out: 0.1 against 0.4 between j = 1 and 2. Lines i = 1 and 4
    // border one wet column each, belong to no pair and must stay exactly as set.
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) GridZ[i][j][1] = 0.1 * j * j;
    const double volume = CellVolume();
    SmoothBedLevels();
    for (int j = 1; j <= 4; ++j) {
      CHILD_EXPECT(GridZ[1][j][1] == 0.1 * j * j);
      CHILD_EXPECT(GridZ[4][j][1] == 0.1 * j * j);
    }
    // One point on each inner line is enough to show the direction: the high end sinks and the low
    // end rises.
    CHILD_EXPECT(GridZ[2][2][1] < 0.4 && GridZ[3][1][1] > 0.1);
    CHILD_EXPECT_REL(CellVolume(), volume, 1e-14);
  });
}

TEST(SmoothBedLevels, OneWayTransferGoesUphillAndKeepsTheVolume) {
  ExpectCleanChild([] {
    StartSedimentColumns("F 144 3 100\n");
    TimeStep = 10.0;
    BedSolidFraction = 0.5;
    KeepColumnsWet({{2, 3}, {3, 3}, {2, 4}});
    for (int c = 1; c <= NoCells; ++c) Cconc[0][c] = 0.01, Cvelx[c] = 1.0, Cvely[c] = 0.0;
    for (int b = 1; b <= NoColumns; ++b) Bformheight[b] = 0.5;
    // b = (2, 2) higher than a = (2, 3); the areas around them 2 and 3.
    GridZ[2][2][1] = 0.1;
    CHILD_EXPECT_NEAR(CellsAround(2, 3), 3.0, 1e-12);
    CHILD_EXPECT_NEAR(CellsAround(2, 2), 2.0, 1e-12);
    const double volume = CellVolume();
    // R per column: 0.01 x 4 x 0.05 x 10 x 0.5 / (1 x 7.3 x 1 x 0.5).
    const double r = 100.0 * 0.01 * 4 * 0.05 * 10 * 0.5 / (7.3 * 0.5);
    SmoothBedLevels();
    // The transfer is shared by the opposite area: point b gains 3 / (2 + 3) = 0.6 of 0.1 r, about
    // 0.0164 m, and a loses 0.4 of it. Weighted by areas 2 and 3 both come to 0.12 r, so the
    // volume holds.
    CHILD_EXPECT_NEAR(GridZ[2][2][1], 0.1 + 0.1 * r * 0.6, 1e-12);
    CHILD_EXPECT(GridZ[2][3][1] < 0.0);
    CHILD_EXPECT_REL(CellVolume(), volume, 1e-13);
  });
}

TEST(SmoothBedLevels, ColumnMovesInTwoSweeps) {
  ExpectCleanChild([] {
    StartSedimentColumns("F 144 5 1.0\n");
    // Only the columns set below may have a move, because a neighbour's leftover move would enter
    // the sums.
    BedMove.zero();
    BedMove[ColumnAt(3, 3)] = 0.1;
    BedMove[ColumnAt(3, 4)] = 0.2;
    BedMove[ColumnAt(2, 2)] = 1e-13;
    SmoothBedLevels();
    // Forward: (3, 3) 0.125, (3, 4) 0.215625; backward: (3, 4) 0.23125, (3, 3) 0.15390625.
    CHILD_EXPECT_NEAR(BedMove[ColumnAt(3, 4)], 0.23125, 1e-15);
    CHILD_EXPECT_NEAR(BedMove[ColumnAt(3, 3)], 0.15390625, 1e-15);
    CHILD_EXPECT(BedMove[ColumnAt(2, 2)] == 1e-13);
    // (2, 3) and (4, 4) lie beside moving columns, yet a column without a move of its own gains
    // none.
    CHILD_EXPECT(BedMove[ColumnAt(2, 3)] == 0.0 && BedMove[ColumnAt(4, 4)] == 0.0);
  });
}

// Movement needs both a slope and a positive kinen; each row after the first takes away one of the
// two.
struct DownslopeCase {
  double slope, kinen;
  bool moves;
};

TEST(SmoothBedLevels, DownslopeCornersTable) {
  const DownslopeCase cases[] = {{0.5, 1.0, true}, {0.0, 1.0, false}, {0.5, 0.0, false}, {0.5, -1.0, false}};
  for (const DownslopeCase& k : cases) {
    SCOPED_TRACE(std::to_string(k.slope) + " " + std::to_string(k.kinen));
    ExpectCleanChild([&] {
      StartSedimentBlock(2.0, 1.0, "F 144 6 1.0\n");
      SetColumnState(k.kinen, 1.0, 0.0);
      TimeStep = 100.0;
      BedSolidFraction = 0.5, SedimentDensity = 2.65, CriticalShields = 0.047, Diameter[1] = 0.001;
      for (int c = 1; c <= NoCells; ++c) Cconc[1][c] = 1.0;
      KeepColumnsWet({{3, 3}});
      // The bottom face of (3, 3) rising along x: its upward normal leans west.
      const int f = Csurfb[BottomCell(3, 3)];
      // The slope enters through the unit normal of the face alone, with the grid levels left as
      // built. For slope 0.5 it is (-0.447, 0, 0.894).
      Fvec_x[f] = -k.slope / std::sqrt(1.0 + k.slope * k.slope);
      Fvec_y[f] = 0.0;
      Fvec_z[f] = 1.0 / std::sqrt(1.0 + k.slope * k.slope);
      double before[5][5], change[5][5];
      // GridPointValues starts from zero so that it can be compared directly with the level change
      // of this one call.
      for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) before[i][j] = GridZ[i][j][1], GridPointValues[1][i][j] = 0.0;
      SmoothBedLevels();
      for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
          change[i][j] = GridZ[i][j][1] - before[i][j];
          CHILD_EXPECT_NEAR(GridPointValues[1][i][j], change[i][j], 1e-15);
          // At most the active layer (0.1 m), times the cosine to the corner.
          CHILD_EXPECT(std::fabs(change[i][j]) <= 0.1 / std::sqrt(2.0) + 1e-12);
        }
      if (!k.moves) {
        for (int i = 1; i <= 4; ++i)
          for (int j = 1; j <= 4; ++j) CHILD_EXPECT(change[i][j] == 0.0);
        return;
      }
      // The capacity exceeds the active layer: the downslope (west) corners
      // rise by 0.1 cos 45°, the upslope ones fall as much.
      for (int j : {2, 3}) {
        CHILD_EXPECT_NEAR(change[2][j], 0.1 / std::sqrt(2.0), 1e-12);
        CHILD_EXPECT_NEAR(change[3][j], -0.1 / std::sqrt(2.0), 1e-12);
      }
    });
  }
}

TEST(SmoothBedLevels, OtherModesChangeNothing) {
  // Both the levels and the column moves are uneven, so smoothing of either kind would show. The
  // checks are exact because these modes may not even rewrite a value with rounding.
  for (const char* mode : {"F 144 0 1.0\n", "F 144 2 1.0\n", "F 144 4 1.0\n"}) {
    SCOPED_TRACE(mode);
    ExpectCleanChild([&] {
      StartSedimentColumns(mode);
      TimeStep = 1.0;
      for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) GridZ[i][j][1] = 0.1 * i + 0.05 * j;
      for (int b = 1; b <= NoColumns; ++b) BedMove[b] = 0.01 * b;
      SmoothBedLevels();
      for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) CHILD_EXPECT(GridZ[i][j][1] == 0.1 * i + 0.05 * j);
      for (int b = 1; b <= NoColumns; ++b) CHILD_EXPECT(BedMove[b] == 0.01 * b);
    });
  }
}

// ---- Boundary bed correction on the channel -------------------------------

void LoadOutflowChannel(const std::string& extra) {
  // Loading comes first, as it supplies the cell and column numbers used next. The negative
  // discharge marks the five columns at i = 51 as outflow.
  LoadBedChannel(extra);
  for (int j = 2; j <= 6; ++j) Bdischarge[Ccolumn[(int)GridZ[51][j][0]]] = -100.0;
}

TEST(BoundaryBedCorrection, OutflowEndOfTheChannel) {
  // With no "F 222" line the correction is on, as with 2 and 3; only 0 turns it off here.
  const struct {
    const char* control;
    bool corrects;
  } cases[] = {{"", true}, {"F 222 2\n", true}, {"F 222 3\n", true}, {"F 222 0\n", false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.control);
    ExpectCleanChild([&] {
      LoadOutflowChannel(k.control);
      CHILD_EXPECT(SedimentDensity == 2.65 && BedSolidFraction == 0.5);
      double before[52][7];
      for (int i = 1; i <= 51; ++i)
        for (int j = 1; j <= 6; ++j) before[i][j] = GridZ[i][j][1];
      // The reference levels are stored before this bump, so a full correction brings the point
      // back to its stored level.
      GridZ[51][4][1] += 0.05;
      BedOutflowDefect = 0.0;
      BoundaryBedCorrection();
      const double lowered = k.corrects ? 0.05 : 0.0;
      CHILD_EXPECT_NEAR(GridZ[51][4][1], before[51][4] + 0.05 - lowered, 1e-12);
      CHILD_EXPECT_NEAR(GridPointValues[1][51][4], -lowered, 1e-12);
      // The removed bed is booked as a positive mass in kg: 0.05 m x 1 m2 x 1000 x 0.5 x 2.65 =
      // 66.25.
      CHILD_EXPECT_NEAR(BedOutflowDefect, k.corrects ? 66.25 : 0.0, 1e-9);
      for (int i = 1; i <= 51; ++i)
        for (int j = 1; j <= 6; ++j) {
          if (i == 51 && j == 4) continue;
          CHILD_EXPECT_NEAR(GridZ[i][j][1], before[i][j], 1e-12);
          CHILD_EXPECT_NEAR(GridPointValues[1][i][j], 0.0, 1e-12);
        }
      // Counted from after the first call, so only the repeated call has to do without allocation,
      // also with the correction off.
      const long long n = AllocationCount();
      BoundaryBedCorrection();
      CHILD_EXPECT(AllocationCount() == n);
    });
  }
}

}  // namespace

/*
 * Checks how the horizontal area of each grid column is computed and how the columns are then
 * numbered, sized and tied to their cells. ComputeHorizontalAreas fills m_armap from the corner
 * points, and InterpolateVariables builds the B arrays, pointbed and Ccolumn on top of it. Where
 * areas and real cell geometry matter, the order is cells, corner points, areas, metric, then
 * numbering; the other numbering tests write cell links and half heights by hand. The model state
 * is global, so the cases run in child processes.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "grid/horizontal_areas.h"
#include "grid/interpolate_variables.h"
#include "grid/metric.h"
#include "model/model.h"
#include "model/pause.h"
#include "support/bounded_wait.h"
#include "support/cell_box.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Handed to StartCellTest as its setup step; without this mode Ccolumn and Bcell stay empty, which
// WithoutColumnArraysChangesNothing relies on.
void WithColumns() { BedDataMode = 1; }

// Column (i, j) has its corners on lines i - 1 to i and j - 1 to j, so filling starts one line
// before the block's first column.
void FillPoints(int block, double (*x)(int, int), double (*y)(int, int)) {
  const BlockRecord& r = Blocks[block];
  for (int i = r.IFirst - 1; i <= r.ILast; ++i)
    for (int j = r.JFirst - 1; j <= r.JLast; ++j) {
      GridX[i][j] = x(i, j);
      GridY[i][j] = y(i, j);
      // The bed level changes from each corner to the next, so a level copied from a neighbouring
      // corner would show.
      GridZ[i][j][1] = 0.5 * i + j;
    }
}

TEST(HorizontalAreas, ShearedBlockAndItsMirror) {
  struct Case {
    const char* name;
    double (*x)(int, int);
  };
  // Both shapes are parallelograms with base 1 and height 1. The mirror reverses the corner order,
  // so a signed formula would give -1 there; the test wants 1 for both.
  const Case cases[] = {{"sheared", [](int i, int j) { return i + 0.5 * j; }},
                        {"mirror", [](int i, int j) { return -(i + 0.5 * j); }}};
  for (const Case& k : cases) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      StartCellTest();
      SetBlock(1, 2, 6, 2, 5);
      FillPoints(1, k.x, [](int, int j) { return (double)j; });
      ComputeHorizontalAreas();
      for (int i = 2; i <= 6; ++i)
        for (int j = 2; j <= 5; ++j) CHILD_EXPECT_NEAR(m_armap[i][j], 1.0, 1e-12);
      // Every corner of a column with area takes its own bed level.
      CHILD_EXPECT(GridPointValues[0][1][1] == GridZ[1][1][1] && GridPointValues[0][6][5] == GridZ[6][5][1]);
    });
    EXPECT_TRUE(r.ok()) << k.name << "\n" << r.failures;
  }
}

TEST(HorizontalAreas, CollapsedColumnGetsNoArea) {
  ExpectCleanChild([] {
    StartCellTest();
    SetBlock(1, 3, 3, 3, 3);
    FillPoints(1, [](int i, int j) { return i + 2.0 * j; }, [](int i, int j) { return i + 2.0 * j; });
    GridPointValues[0][2][2] = 7.0;
    m_armap[3][3] = 5.0;
    ComputeHorizontalAreas();
    CHILD_EXPECT(m_armap[3][3] == 0.0);
    CHILD_EXPECT(GridPointValues[0][2][2] == 7.0 && GridPointValues[0][3][3] == 0.0);
  });
}

// The depth-averaged block ("F 68" 1 and 3) stands for the other blocks'
// columns; its record, as its builder leaves a new one, names no columns
// (0 to 0), whose corners would lie outside the grid arrays.
TEST(HorizontalAreas, DepthAveragedBlockHasNoColumnsOfItsOwn) {
  ExpectCleanChild([] {
    StartCellTest();
    SetBlock(1, 2, 4, 2, 3);
    FillPoints(1, [](int i, int) { return (double)i; }, [](int, int j) { return (double)j; });
    SetBlock(2, 0, 0, 0, 0);
    Blocks[2].Type = 1;
    ComputeHorizontalAreas();
    for (int i = 2; i <= 4; ++i)
      for (int j = 2; j <= 3; ++j) CHILD_EXPECT_NEAR(m_armap[i][j], 1.0, 1e-12);
    CHILD_EXPECT(m_armap[0][0] == 0.0);
  });
}

// Block 1 has 3 x 4 = 12 columns and block 2 has 2 x 2 = 4. Block 3 is of type 1 and adds none, so
// its range is the empty 17 to 16.
TEST(InterpolateVariables, NumbersColumnsBlockByBlock) {
  ExpectCleanChild([] {
    StartCellTest(WithColumns);
    SetBlock(1, 2, 4, 2, 5);
    BuildCellBox(1, 2, [](int i, int j, int k) { return Corner3{(double)i, (double)j, 0.5 * k}; });
    SetBlock(2, 7, 8, 2, 3);
    BuildCellBox(2, 2, [](int i, int j, int k) { return Corner3{(double)i, (double)j, 0.5 * k}; });
    SetBlock(3, 2, 4, 2, 5);
    Blocks[3].Type = 1;
    // Grid lines lie 2 apart in y here, against 1 for the cell corners above, so the expected area
    // 2.0 can only come from m_armap.
    for (int b = 1; b <= 2; ++b) FillPoints(b, [](int i, int) { return (double)i; }, [](int, int j) { return 2.0 * j; });
    ComputeHorizontalAreas();
    metric();
    InterpolateVariables();
    CHILD_EXPECT(NoColumns == 16);
    CHILD_EXPECT(Blocks[1].FirstColumn == 1 && Blocks[1].LastColumn == 12);
    CHILD_EXPECT(Blocks[2].FirstColumn == 13 && Blocks[2].LastColumn == 16);
    CHILD_EXPECT(Blocks[3].FirstColumn == 17 && Blocks[3].LastColumn == 16);
    // i outer, j inner.
    CHILD_EXPECT(Bgridi[2] == 2 && Bgridj[2] == 3 && Bgridi[5] == 3 && Bgridj[5] == 2);
    CHILD_EXPECT(pointbed[4][5] == 12 && pointbed[8][3] == 16 && pointbed[5][2] == 0);
    bool ok = true;
    for (int c = 1; c <= 16; ++c) {
      const int b = Bcell[c];
      // GridZ at level 0 holds the number of the column's lowest cell, stored as a floating-point
      // value, hence the cast.
      ok = ok && Barea[c] == 2.0 && Barea[c] == m_armap[Bgridi[c]][Bgridj[c]] && b == (int)GridZ[Bgridi[c]][Bgridj[c]][0];
      ok = ok && Ccolumn[b] == c && Ccolumn[b + 1] == c && Bnocells[c] == 2 && Bdepth[c] == 1.0;
      // After a first call the old values equal the new ones.
      ok = ok && Bcellt_old[c] == b && Bnocells_old[c] == 2 && ColumnDepth_old[c] == 1.0;
    }
    CHILD_EXPECT(ok);
  });
}

// Column (2,2) of three cells of half heights 0.1, 0.2 and 0.25; column (2,3) dry.
void HandColumns() {
  // The links run upward from cell 1 to 3, and 0 ends the chain both ways. A 0 in GridZ level 0
  // marks the dry column.
  SetBlock(1, 2, 2, 2, 3);
  for (int c = 1; c <= 3; ++c) {
    Ccellt[c] = c < 3 ? c + 1 : 0;
    Ccellb[c] = c - 1;
  }
  Ckdist[1] = 0.1;
  Ckdist[2] = 0.2;
  Ckdist[3] = 0.25;
  NoCells = 3;
  GridZ[2][2][0] = 1.0;
  GridZ[2][3][0] = 0.0;
}

TEST(InterpolateVariables, DepthAndDryColumn) {
  ExpectCleanChild([] {
    StartCellTest(WithColumns);
    HandColumns();
    InterpolateVariables();
    CHILD_EXPECT(NoColumns == 2);
    CHILD_EXPECT(Bnocells[1] == 3);
    // Twice the sum of the half heights: 2 x (0.1 + 0.2 + 0.25) = 1.1.
    CHILD_EXPECT_NEAR(Bdepth[1], 1.1, 1e-15);
    CHILD_EXPECT(Bcell[2] == 0 && Bnocells[2] == 0 && Bdepth[2] == 0.0 && pointbed[2][3] == 2);
    // The dry column's lowest cell is 0, so slot 0 must not receive its column number.
    CHILD_EXPECT(Ccolumn[0] == 0 && Ccolumn[1] == 1 && Ccolumn[3] == 1);
  });
}

TEST(InterpolateVariables, PausesBeforeNumbering) {
  ExpectCleanChild([] {
    StartCellTest(WithColumns);
    HandColumns();
    PauseFlag = 5;
    std::atomic<bool> done{false};
    std::thread worker([&] {
      MarkEngineWorker();
      InterpolateVariables();
      done = true;
    });
    // Held once its text shows; a loaded machine may take a while to get there.
    EXPECT_WAIT_UNTIL(
        "pause point 5", [] { return GetMessageText() == "PauseFlag = 5, before interpolation"; },
        [&]() -> std::string { return done ? "the interpolation ended without holding" : ""; });
    CHILD_EXPECT(!done);
    // Nothing may be numbered while the call is held.
    CHILD_EXPECT(NoColumns == 0 && Bcell[1] == 0);
    PauseFlag = 0;
    // Join before reading the results, since the worker is still writing them after the release.
    worker.join();
    CHILD_EXPECT(NoColumns == 2 && Bcell[1] == 1);
  });
}

TEST(InterpolateVariables, WithoutColumnArraysChangesNothing) {
  ExpectCleanChild([] {
    StartCellTest();
    HandColumns();
    CHILD_EXPECT(Ccolumn.empty() && Bcell.empty());
    InterpolateVariables();
    CHILD_EXPECT(NoColumns == 0 && Blocks[1].FirstColumn == 0 && Blocks[1].LastColumn == 0);
  });
}

// A recount is a first call: the fields are not carried; the next call carries them again.
TEST(InterpolateVariables, BlocksAddedLaterAreCountedAgain) {
  ExpectCleanChild([] {
    StartCellTest([] {
      WithColumns();
      TimeStep = 1.0;
    });
    HandColumns();
    InterpolateVariables();
    CHILD_EXPECT(NoColumns == 2);
    // Different values show whether a call carries the fields: 7.0 survives the recount, and the
    // following call replaces it with the old 3.0.
    Cvelx[1] = 7.0, Cvelx_old[1] = 3.0;
    SetBlock(2, 4, 5, 2, 2);
    InterpolateVariables();
    CHILD_EXPECT(NoColumns == 4 && Blocks[2].FirstColumn == 3 && Blocks[2].LastColumn == 4);
    CHILD_EXPECT(pointbed[5][2] == 4 && Bcellt_old[1] == 1 && Bnocells_old[1] == 3);
    CHILD_EXPECT(Cvelx[1] == 7.0);
    InterpolateVariables();
    CHILD_EXPECT(NoColumns == 4 && Cvelx[1] == 3.0);
  });
}

TEST(InterpolateVariables, TooManyColumnsForTheGrid) {
  TempDir dir;
  auto r = RunInChild(dir.path, [] {
    StartCellTest(WithColumns);
    // (30 + 3) x (20 + 3) - 1 = 758 columns fit.
    SetBlock(1, 1, 30, 1, 20);
    // Two blocks of 600 columns make 1200, above the limit, though they cover the same range:
    // columns are counted per block.
    SetBlock(2, 1, 30, 1, 20);
    InterpolateVariables();
  });
  // The child is expected to stop with an error, so status and log are checked here instead of
  // using ExpectCleanChild.
  EXPECT_EQ(r.status, 254);
  EXPECT_TRUE(EndsWith(ReadFile(dir.file("boogie")), "Error - too many bed columns for G 1, check the block ranges\n"));
}

}  // namespace

namespace {

// The hydrostatic cells of the last block are paired with the columns above them.
TEST(InterpolateVariables, HydrostaticCellsNamedByTheirColumn) {
  ExpectCleanChild([] {
    StartCellTest([] {
      WithColumns();
      Hydrostatic = 1;
    });
    HandColumns();
    SetBlock(2, 2, 2, 2, 3);
    Blocks[2].Type = 1;
    Blocks[2].FirstCell = Blocks[2].LastCell = 4;
    NoCells = 4;
    // Cell 4 lies within block 2's own cell range, so it takes the number of column (2, 2), yet
    // that column still counts three cells.
    GridCell[2][2][1] = 4;
    GridCell[2][3][1] = 3;  // a cell of the ordinary block: left alone
    InterpolateVariables();
    CHILD_EXPECT(Ccolumn[4] == 1 && Ccolumn[3] == 1 && Ccolumn[1] == 1);
    CHILD_EXPECT(Bnocells[1] == 3 && NoColumns == 2);
  });
}

}  // namespace

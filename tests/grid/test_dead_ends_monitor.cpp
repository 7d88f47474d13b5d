// Dead-end closing on hand-made neighbour links, and the monitoring points'
// cells after a build.
#include <gtest/gtest.h>

#include "grid/dead_ends.h"
#include "grid/monitor_points.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "support/child.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

namespace {

void ClearLinks(int n) {
  for (int c = 0; c <= n; ++c) {
    Ccells[c] = Ccelln[c] = Ccelle[c] = Ccellw[c] = Ccellt[c] = Ccellb[c] = 0;
    Cclosed[c] = CdischargeGroup[c] = 0;
  }
  NoCells = n;
}

void LinkEastWest(int w, int e) {
  Ccelle[w] = e;
  Ccellw[e] = w;
}

// A ring of four cells 31..34 and a chain of 30 cells hanging from cell 31;
// `fromDeadEnd`: the chain's cells are numbered upward from its dead end.
void ChainOnARing(bool fromDeadEnd) {
  ClearLinks(34);
  LinkEastWest(31, 32);
  Ccelln[32] = 33;
  Ccells[33] = 32;
  LinkEastWest(34, 33);
  Ccells[31] = 34;
  Ccelln[34] = 31;
  auto chain = [fromDeadEnd](int n) { return fromDeadEnd ? n : 31 - n; };  // n = 1 at the dead end
  for (int n = 1; n < 30; ++n) {
    Ccellt[chain(n)] = chain(n + 1);
    Ccellb[chain(n + 1)] = chain(n);
  }
  Ccellw[31] = chain(30);
  Ccelle[chain(30)] = 31;
}

}  // namespace

TEST(DeadEnds, ChainsSingleCellsAndGroups) {
  ExpectCleanChild([] {
    StartGridCase();
    ChainOnARing(true);
    CloseDeadEndCells();
    int closed = 0;
    for (int c = 1; c <= 30; ++c) closed += Cclosed[c];
    CHILD_EXPECT(closed == 30);
    CHILD_EXPECT(Cclosed[31] == 0 && Cclosed[32] == 0 && Cclosed[33] == 0 && Cclosed[34] == 0);

    // Numbered from the ring: one cell per pass, 21 in all; cells 1..9 stay open.
    ChainOnARing(false);
    CloseDeadEndCells();
    bool ok = true;
    for (int c = 1; c <= 30; ++c) ok = ok && Cclosed[c] == (c >= 10 ? 1 : 0);
    CHILD_EXPECT(ok);

    // A cell with one open neighbour stays open in a discharge group; an
    // isolated cell is closed even there; two open neighbours keep a cell.
    ClearLinks(6);
    LinkEastWest(1, 2);
    LinkEastWest(2, 3);
    CdischargeGroup[1] = 2;
    CdischargeGroup[3] = -1;
    CdischargeGroup[4] = 1;
    LinkEastWest(5, 6);
    CloseDeadEndCells();
    CHILD_EXPECT(Cclosed[1] == 0 && Cclosed[2] == 0 && Cclosed[3] == 0);
    CHILD_EXPECT(Cclosed[4] == 1 && Cclosed[5] == 1 && Cclosed[6] == 1);

    ClearLinks(0);
    Cclosed[1] = 0;
    CloseDeadEndCells();
    CHILD_EXPECT(Cclosed[1] == 0);
  });
}

TEST(MonitorPoints, CellsFollowTheRebuild) {
  ExpectCleanChild([] {
    StartGridCase();
    FillB10();
    struct Point {
      int i, j, level, cell, expected;
    };
    const Point points[] = {
        {2, 2, 1, 0, 2},     {2, 2, 5, 0, 6},    {2, 2, 10, 0, 7},   {2, 2, 0, 0, 1},   {3, 2, -1, 99, 8},
        {1, 1, 0, 99, 0},    {0, 5, 0, 42, 42},  {-3, 5, 0, 43, 43}, {2, 30, 0, 44, 44}, {2, -1, 0, 45, 45},
        {14, 2, 0, 46, 46},  {13, 2, 0, 47, 0},
    };
    const int n = sizeof points / sizeof points[0];
    NoTimeoGroups = 2;
    TimeoGroups[1].NoPoints = n;
    for (int p = 0; p < n; ++p) {
      TimeoGroups[1].I[p] = points[p].i;
      TimeoGroups[1].J[p] = points[p].j;
      TimeoGroups[1].Level[p] = points[p].level;
      TimeoGroups[1].Cell[p] = points[p].cell;
    }
    CHILD_EXPECT(Unstructure() == 1);
    for (int p = 0; p < n; ++p) CHILD_EXPECT(TimeoGroups[1].Cell[p] == points[p].expected);
    // A count above the record's 25 points reads no further.
    TimeoGroups[0].NoPoints = 30;
    MapMonitorPoints();
  });
}

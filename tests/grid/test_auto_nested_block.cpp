// The automatic nested block of "F 130" on B10 (parent column 5, 5 refined,
// with the ring of columns 4 to 6 by 4 to 6): the block record, its points,
// column marks and connections, the cells it gets under the default rule and
// the joins to the parent, once per grid.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "files/unstruc.h"
#include "grid/auto_nested_block.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "support/child.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

namespace {

int Top(int i, int j) {
  int c = (int)GridZ[i][j][0];
  while (c > 0 && Ccellt[c] > 0) c = Ccellt[c];
  return c;
}

bool RecordIs(int b, int iFirst, int iLast, int jFirst, int jLast, int nestLevel) {
  const BlockRecord& r = Blocks[b];
  return r.IFirst == iFirst && r.ILast == iLast && r.JFirst == jFirst && r.JLast == jLast && r.NestLevel == nestLevel &&
         r.Type == 0 && r.FixedLevels == 1 && r.NoLevels == NoGridLinesK && r.Mark1 == 1 && r.Mark2 == 0 &&
         r.Mark3 == 1;
}

void ExpectTheNestedGrid() {
  CHILD_EXPECT(NoBlocks == 2 && RecordIs(2, 2, 10, 13, 21, 2));
  CHILD_EXPECT(NoConnections == 12);
  CHILD_EXPECT(NoCells == 980 && Blocks[2].FirstCell == 638 && Blocks[2].LastCell == 980);
  bool nested = true;
  for (int c = 638; c <= 980; ++c) nested = nested && Ctype[c] == 2;
  CHILD_EXPECT(nested && Ctype[637] == 0);
  // The four ring columns, seven cells each, face the parent.
  CHILD_EXPECT(NoNestEntries == 28);
  // 24 column joins of seven cell pairs.
  CHILD_EXPECT(NoConnSurfaces == 168);
  // The parent's columns around the area each meet one column of block 2,
  // on the side towards it.
  const int first = Blocks[2].FirstCell;
  bool met = true;
  for (int p = 4; p <= 6; ++p) {
    met = met && Ccelln[Top(p, 3)] >= first && Ccells[Top(p, 7)] >= first;
    met = met && Ccelle[Top(3, p)] >= first && Ccellw[Top(7, p)] >= first;
  }
  CHILD_EXPECT(met);
  CHILD_EXPECT(Ccells[Top(6, 13)] == Top(5, 3) && Ccelln[Top(5, 3)] == Top(6, 13));
  CHILD_EXPECT(Ccelln[Top(4, 3)] == Top(4, 14) && Ccelln[Top(6, 3)] == Top(8, 14));
  // Inside: each ring column with its two inner neighbours, and the inner
  // columns across each cut corner.
  CHILD_EXPECT(Ccellw[Top(6, 13)] == Top(5, 14) && Ccells[Top(5, 14)] == Top(6, 13));
  CHILD_EXPECT(Ccelle[Top(6, 13)] == Top(7, 14) && Ccells[Top(7, 14)] == Top(6, 13));
  CHILD_EXPECT(Ccellw[Top(4, 14)] == Top(3, 15) && Ccells[Top(3, 15)] == Top(4, 14));
  CHILD_EXPECT(Ccelle[Top(8, 20)] == Top(9, 19) && Ccelln[Top(9, 19)] == Top(8, 20));
}

}  // namespace

TEST(NestedBlock, ColumnsCellsAndJoins) {
  ExpectCleanChild([] {
    StartGridCase("F 130 5 5 5 5\n");
    FillB10();
    CHILD_EXPECT(Unstructure() == 1);
    // The parent columns under the block, and of the block's edge ring every
    // third column only.
    int parentOut = 0, active = 0;
    for (int i = 2; i <= 11; ++i)
      for (int j = 2; j <= 11; ++j) parentOut += ColumnMarkGrid[i][j];
    for (int i = 2; i <= 10; ++i)
      for (int j = 13; j <= 21; ++j) active += ColumnMarkGrid[i][j] == 0;
    CHILD_EXPECT(parentOut == 9 && ColumnMarkGrid[4][4] == 1 && ColumnMarkGrid[6][6] == 1);
    CHILD_EXPECT(active == 49);
    CHILD_EXPECT(ColumnMarkGrid[6][13] == 0 && ColumnMarkGrid[6][21] == 0 && ColumnMarkGrid[2][17] == 0 &&
                 ColumnMarkGrid[10][17] == 0);
    CHILD_EXPECT(ColumnMarkGrid[3][14] == 1 && ColumnMarkGrid[9][20] == 1 && ColumnMarkGrid[4][14] == 0);
    ExpectTheNestedGrid();
    // A second build finds the block.
    CHILD_EXPECT(Unstructure() == 1);
    ExpectTheNestedGrid();
    // So does a build after the grid file was read again, without the column
    // marks of the block (they are not stored).
    NoBlocksGrid = NoBlocks;
    CHILD_EXPECT(WriteUnstrucFile() == 1);
    CHILD_EXPECT(ReadUnstrucFile() == 0);
    CHILD_EXPECT(NoBlocks == 2 && NoConnections == 12);
    for (int i = 0; i <= NoGridLinesI; ++i)
      for (int j = 0; j <= NoGridLinesJ; ++j) ColumnMarkGrid[i][j] = 0;
    CHILD_EXPECT(Unstructure() == 1);
    ExpectTheNestedGrid();
  });
}

// The nine points of each parent quadrilateral with the five-digit weights
// (they add up to 0.99999), the edge points on the parent's, and the twelve
// connections after the existing ones.
TEST(NestedBlock, PointsAndConnections) {
  ExpectCleanChild([] {
    StartGridCase("F 130 5 5 5 5\n");
    FillB10();
    NoConnections = 3;
    AppendNestedBlock();
    CHILD_EXPECT(NoBlocks == 2 && RecordIs(2, 2, 10, 13, 21, 2));
    const int nk = NoGridLinesK;
    CHILD_EXPECT_NEAR(GridX[6][17], 4.666620, 1e-6);
    CHILD_EXPECT_NEAR(GridY[6][17], 4.666621, 1e-6);
    CHILD_EXPECT_NEAR(GridZ[6][17][1], 3.499965, 1e-6);
    CHILD_EXPECT_NEAR(GridZ[6][17][nk], 9.9999, 1e-6);
    // Ring points pulled onto the parent's: n(3, 13) and n(2, 14) on P(3, 3),
    // n(5, 12) and n(4, 13) on P(4, 3), n(10, 17) and n(9, 18) on P(6, 5).
    const int on[6][4] = {{3, 13, 3, 3}, {2, 14, 3, 3}, {5, 12, 4, 3}, {4, 13, 4, 3}, {10, 17, 6, 5}, {9, 18, 6, 5}};
    for (const auto& p : on) CHILD_EXPECT(GridX[p[0]][p[1]] == p[2] && GridY[p[0]][p[1]] == p[3]);
    // Parent point P(3, 3) itself at n(1, 12).
    CHILD_EXPECT(GridX[1][12] == 3.0 && GridY[1][12] == 3.0 && GridZ[1][12][1] == 3.5);
    CHILD_EXPECT(NoConnections == 15);
    const Connection& c1 = Connections[3];
    const Connection& c2 = Connections[4];
    const Connection& c12 = Connections[14];
    CHILD_EXPECT(c1.i1 == 3 && c1.j1 == 13 && c1.i2 == 2 && c1.j2 == 14);
    CHILD_EXPECT(c2.i1 == 3 && c2.j1 == 13 && c2.i2 == 3 && c2.j2 == 3);
    CHILD_EXPECT(c12.i1 == 3 && c12.j1 == 20 && c12.i2 == 3 && c12.j2 == 6);
  });
}

// A hydrostatic record left last by an earlier build does not count as the
// last block: the nested block goes after B10.
TEST(NestedBlock, AfterAHydrostaticBlock) {
  ExpectCleanChild([] {
    StartGridCase("F 68 1\n");
    FillB10();
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoBlocks == 2 && Blocks[2].Type == 1);
    NestI1 = NestI2 = NestJ1 = NestJ2 = 5;
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoBlocks == 3 && RecordIs(2, 2, 10, 13, 21, 2) && Blocks[3].Type == 1);
    CHILD_EXPECT(Unstructure() == 1);
    CHILD_EXPECT(NoBlocks == 3 && NoConnections == 12 && Blocks[3].Type == 1);
  });
}

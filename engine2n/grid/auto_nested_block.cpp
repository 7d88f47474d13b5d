#include "grid/auto_nested_block.h"

#include <algorithm>

#include "grid/block_cells.h"
#include "model/model.h"

namespace telvo {

namespace {

// The records after the grid's own blocks that a build drops: a hydrostatic
// block and the grid-level copies.
int LastGridBlock() {
  int n = std::min(NoBlocks, MaxBlockRecords - 1);
  while (n >= 1 && (Blocks[n].Type == 1 || IsGridLevelRecord(n))) --n;
  return n;
}

// The nested block of this "F 130" area among the first `last` records.
int FoundNestedBlock(int last) {
  for (int b = 1; b <= last; ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.NestLevel == 2 && r.IFirst == 2 && r.ILast == 3 * (NestI2 - NestI1) + 10 &&
        r.JLast - r.JFirst == 3 * (NestJ2 - NestJ1) + 8)
      return b;
  }
  return 0;
}

// x, y, bed and surface of a grid point; the surface comes along so that the
// block's first build starts at the parent's water level.
struct Point {
  double x, y, zb, zs;
};

Point P(int i, int j) { return {GridX[i][j], GridY[i][j], GridZ[i][j][1], GridZ[i][j][NoGridLinesK]}; }

void Put(int i, int j, const Point& p) {
  GridX[i][j] = p.x;
  GridY[i][j] = p.y;
  GridZ[i][j][1] = p.zb;
  GridZ[i][j][NoGridLinesK] = p.zs;
}

Point Mix(double wa, const Point& a, double wb, const Point& b) {
  return {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.zb + wb * b.zb, wa * a.zs + wb * b.zs};
}

Point Mix(double wa, const Point& a, double wb, const Point& b, double wc, const Point& c) {
  return {wa * a.x + wb * b.x + wc * c.x, wa * a.y + wb * b.y + wc * c.y, wa * a.zb + wb * b.zb + wc * c.zb,
          wa * a.zs + wb * b.zs + wc * c.zs};
}

// Nine points per parent quadrilateral, with the five-digit weights.
void Refine(const NestedBlockPlan& n) {
  const int I1 = NestI1, I2 = NestI2, J1 = NestJ1, J2 = NestJ2;
  for (int p = I1 - 2; p <= I2; ++p)
    for (int q = J1 - 2; q <= J2; ++q) {
      const int a = 3 * (p - I1) + 7, b = n.JF + 3 * (q - J1) + 5;
      Put(a, b, P(p, q));
      Put(a + 1, b, Mix(0.66667, P(p, q), 0.33333, P(p + 1, q)));
      Put(a + 2, b, Mix(0.33333, P(p, q), 0.66667, P(p + 1, q)));
      Put(a, b + 1, Mix(0.66667, P(p, q), 0.33333, P(p, q + 1)));
      Put(a, b + 2, Mix(0.33333, P(p, q), 0.66667, P(p, q + 1)));
      Put(a + 2, b + 2, Mix(0.22222, P(p + 1, q), 0.44444, P(p + 1, q + 1), 0.33333, P(a, b + 2)));
      Put(a + 2, b + 1, Mix(0.5, P(a + 2, b), 0.5, P(a + 2, b + 2)));
      Put(a + 1, b + 2, Mix(0.5, P(a, b + 2), 0.5, P(a + 2, b + 2)));
      Put(a + 1, b + 1, Mix(0.5, P(a, b + 1), 0.5, P(a + 2, b + 1)));
    }
}

// The parent columns under the block get no cells; of the block's edge ring
// only every third column, one per parent cell, is active.
void MarkColumns(const NestedBlockPlan& n) {
  for (int i = NestI1 - 1; i <= NestI2 + 1; ++i)
    for (int j = NestJ1 - 1; j <= NestJ2 + 1; ++j) ColumnMarkGrid[i][j] = 1;
  for (int i = n.IF; i <= n.IL; ++i)
    for (int j = n.JF; j <= n.JL; ++j) ColumnMarkGrid[i][j] = 1;
  for (int i = n.IF + 1; i <= n.IL - 1; ++i)
    for (int j = n.JF + 1; j <= n.JL - 1; ++j) ColumnMarkGrid[i][j] = 0;
  ColumnMarkGrid[n.IF + 1][n.JF + 1] = ColumnMarkGrid[n.IF + 1][n.JL - 1] = 1;
  ColumnMarkGrid[n.IL - 1][n.JF + 1] = ColumnMarkGrid[n.IL - 1][n.JL - 1] = 1;
  for (int i = n.IF + 4; i <= n.IL - 4; i += 3) ColumnMarkGrid[i][n.JF] = ColumnMarkGrid[i][n.JL] = 0;
  for (int j = n.JF + 4; j <= n.JL - 4; j += 3) ColumnMarkGrid[n.IF][j] = ColumnMarkGrid[n.IL][j] = 0;
}

void Put2(int ai, int aj, int bi, int bj, const Point& p) {
  Put(ai, aj, p);
  Put(bi, bj, p);
}

// The block's corner and edge points pulled out onto the parent's points, so
// that each active ring column's outer face spans one parent face.
void FitEdges(const NestedBlockPlan& n) {
  const int I1 = NestI1, I2 = NestI2, J1 = NestJ1, J2 = NestJ2;
  const int IF = n.IF, IL = n.IL, JF = n.JF, JL = n.JL;
  Put2(IF + 1, JF, IF, JF + 1, P(I1 - 2, J1 - 2));
  Put2(IL - 2, JL - 1, IL - 1, JL - 2, P(I2 + 1, J2 + 1));
  Put2(IF + 1, JL - 1, IF, JL - 2, P(I1 - 2, J2 + 1));
  Put2(IL - 1, JF + 1, IL - 2, JF, P(I2 + 1, J1 - 2));
  for (int p = I1; p <= I2; ++p) {
    const int i1 = IF + 4 + 3 * (p - I1);
    Put2(i1 - 1, JF - 1, i1 - 2, JF, P(p - 1, J1 - 2));
    Put2(i1, JF - 1, i1 + 1, JF, P(p, J1 - 2));
    Put2(i1 - 1, JL, i1 - 2, JL - 1, P(p - 1, J2 + 1));
    Put2(i1, JL, i1 + 1, JL - 1, P(p, J2 + 1));
  }
  for (int q = J1; q <= J2; ++q) {
    const int j1 = JF + 4 + 3 * (q - J1);
    Put2(IF - 1, j1 - 1, IF, j1 - 2, P(I1 - 2, q - 1));
    Put2(IF - 1, j1, IF, j1 + 1, P(I1 - 2, q));
    Put2(IL, j1 - 1, IL - 1, j1 - 2, P(I2 + 1, q - 1));
    Put2(IL, j1, IL - 1, j1 + 1, P(I2 + 1, q));
  }
}

void Connect(const NestedBlockPlan& n) {
  const int I1 = NestI1, I2 = NestI2, J1 = NestJ1, J2 = NestJ2;
  const int IF = n.IF, IL = n.IL, JF = n.JF, JL = n.JL;
  // (i1, j1) tied to (i2, j2).
  const int ties[12][4] = {{IF + 1, JF, IF, JF + 1},          {IF + 1, JF, I1 - 2, J1 - 2},
                           {IF, JF + 1, I1 - 2, J1 - 2},      {IL - 1, JL - 2, IL - 2, JL - 1},
                           {IL - 1, JL - 2, I2 + 1, J2 + 1},  {IL - 2, JL - 1, I2 + 1, J2 + 1},
                           {IL - 2, JF, IL - 1, JF + 1},      {IL - 2, JF, I2 + 1, J1 - 2},
                           {IL - 1, JF + 1, I2 + 1, J1 - 2},  {IF, JL - 2, IF + 1, JL - 1},
                           {IF, JL - 2, I1 - 2, J2 + 1},      {IF + 1, JL - 1, I1 - 2, J2 + 1}};
  for (const auto& t : ties) Connections[NoConnections++] = Connection{t[0], t[2], t[1], t[3]};
}

}  // namespace

bool NestedBlockDue(NestedBlockPlan& plan) {
  if (NestI1 < 1) return false;
  const int last = LastGridBlock();
  if (last >= 9 || FoundNestedBlock(last) != 0) return false;
  const int L = Blocks[last].JLast;
  plan = {2, 3 * (NestI2 - NestI1) + 10, L + 2, L + 3 * (NestJ2 - NestJ1) + 10};
  return true;
}

void AppendNestedBlock() {
  if (NestI1 < 1) return;
  NoBlocks = LastGridBlock();
  if (const int found = FoundNestedBlock(NoBlocks)) {
    // Column marks do not travel with a grid file.
    const BlockRecord& r = Blocks[found];
    MarkColumns({r.IFirst, r.ILast, r.JFirst, r.JLast});
    return;
  }
  NestedBlockPlan n;
  if (!NestedBlockDue(n)) return;
  BlockRecord& r = Blocks[++NoBlocks];
  r.IFirst = n.IF;
  r.ILast = n.IL;
  r.JFirst = n.JF;
  r.JLast = n.JL;
  r.NestLevel = 2;
  r.Type = 0;
  r.FixedLevels = 1;
  r.NoLevels = NoGridLinesK;
  r.Mark1 = 1;
  r.Mark2 = 0;
  r.Mark3 = 1;
  r.BlockDepth = r.BlockLevel = 0.0;
  // The record may still hold a grid-level copy or the adaptive block of an
  // earlier build: it is a block of the grid now.
  r.GridLevel = 0;
  r.WetDryBlock = 0;
  Refine(n);
  MarkColumns(n);
  FitEdges(n);
  Connect(n);
}

}  // namespace telvo

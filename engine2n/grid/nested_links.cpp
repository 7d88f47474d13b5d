/*
 * Links each column of a nested block to the closest column of a block one nest level lower, and
 * the grid points of lower-level blocks to the closest point of a block one level higher.
 * LinkColumns writes column numbers to BnestLink, LinkGridPoints writes i and j to NestedParentIJ.
 * Both measure in plan and ignore what lies outside a radius taken from the lower-level block.
 */
#include "grid/nested_links.h"

#include <cmath>

#include "model/model.h"

namespace telvo {

namespace {

int BlockCount() { return NoBlocks < MaxBlockRecords ? NoBlocks : MaxBlockRecords - 1; }

int BottomCell(int i, int j) {
  const int c = (int)GridZ[i][j][0];
  return c >= 1 && c < MaxCeller ? c : 0;
}

// Search radius of a block: the half extents of its central column's bottom cell.
double Radius(const BlockRecord& r) {
  const int c0 = BottomCell((r.IFirst + r.ILast) / 2, (r.JFirst + r.JLast) / 2);
  // The two values are added, not combined as a diagonal: 3 and 4 give 7, not 5. The result 0 for
  // a missing cell rules out every candidate, since a distance must be below it.
  return c0 > 0 ? Cidist[c0] + Cjdist[c0] : 0.0;
}

double PlanDistance(int i1, int j1, int i2, int j2) {
  // Columns are compared by the grid points that share their i and j, not by cell centres.
  const double dx = GridX[i2][j2] - GridX[i1][j1], dy = GridY[i2][j2] - GridY[i1][j1];
  return std::sqrt(dx * dx + dy * dy);
}

void LinkColumns() {
  for (int c = 1; c <= NoColumns; ++c) BnestLink[c] = 0;
  for (int n = 1; n <= BlockCount(); ++n) {
    const BlockRecord& rn = Blocks[n];
    if (rn.NestLevel <= 0) continue;
    for (int i = rn.IFirst; i <= rn.ILast; ++i)
      for (int j = rn.JFirst; j <= rn.JLast; ++j) {
        for (int m = 1; m <= BlockCount(); ++m) {
          const BlockRecord& rm = Blocks[m];
          if (rm.NestLevel != rn.NestLevel - 1) continue;
          const double reach = Radius(rm);
          double best = 1e20;
          int b2 = 0;
          for (int i2 = rm.IFirst; i2 <= rm.ILast; ++i2)
            for (int j2 = rm.JFirst; j2 <= rm.JLast; ++j2) {
              const int cell = BottomCell(i2, j2);
              if (cell <= 0) continue;
              const double d = PlanDistance(i, j, i2, j2);
              if (d < best && d < reach) best = d, b2 = cell;
            }
          // A later block with a candidate overrides an earlier one.
          if (b2 > 0) BnestLink[Ccolumn[BottomCell(i, j)]] = Ccolumn[b2];
        }
      }
  }
}

void LinkGridPoints() {
  for (int n = 1; n <= BlockCount(); ++n) {
    const BlockRecord& r = Blocks[n];
    // Points start one before the first column. All blocks are cleared before any link is written,
    // so that clearing one block cannot erase links made for another.
    for (int i = r.IFirst - 1; i <= r.ILast; ++i)
      for (int j = r.JFirst - 1; j <= r.JLast; ++j) NestedParentIJ[i][j][0] = NestedParentIJ[i][j][1] = 0;
  }
  for (int n = 1; n <= BlockCount(); ++n) {
    const BlockRecord& rn = Blocks[n];
    if (rn.NestLevel >= 2) continue;
    const double reach = Radius(rn);
    if (!(reach > 0.0)) continue;
    for (int i = rn.IFirst - 1; i <= rn.ILast; ++i)
      for (int j = rn.JFirst - 1; j <= rn.JLast; ++j) {
        double best = 1e20;
        int bi = 0, bj = 0;
        bool found = false;
        // The best distance carries over from block to block, so the nearest point of all
        // candidate blocks wins, whatever their order.
        for (int m = 1; m <= BlockCount(); ++m) {
          const BlockRecord& rm = Blocks[m];
          if (rm.NestLevel != rn.NestLevel + 1) continue;
          for (int i2 = rm.IFirst - 1; i2 <= rm.ILast; ++i2)
            for (int j2 = rm.JFirst - 1; j2 <= rm.JLast; ++j2) {
              const double d = PlanDistance(i, j, i2, j2);
              if (d < best && d < reach) best = d, bi = i2, bj = j2, found = true;
            }
        }
        if (found) NestedParentIJ[i][j][0] = bi, NestedParentIJ[i][j][1] = bj;
      }
  }
}

}  // namespace

void LinkNestedColumns() {
  if (BnestLink.empty() || Ccolumn.empty()) return;
  LinkColumns();
  if (!NestedParentIJ.empty()) LinkGridPoints();
}

}  // namespace telvo

/*
 * Selects the block a generator edits and flags grid points for it to keep. GeneratorBlock comes
 * first, because PointMarks sizes its array from the record without checking it against the grid.
 */
#include "grid/block_edit.h"

#include <algorithm>

#include "model/model.h"

namespace telvo {

int GeneratorBlock() {
  const int b = CurrentBlock == 0 ? 1 : CurrentBlock;
  const int blocks = std::min(NoBlocks, MaxBlockRecords - 1);
  // A record beyond NoBlocks is empty, and one whose points leave the arrays
  // would be written past their ends.
  bool sound = b >= 1 && b <= blocks && !GridX.empty();
  if (sound) {
    const BlockRecord& r = Blocks[b];
    sound = r.IFirst >= 1 && r.JFirst >= 1 && r.ILast <= NoGridLinesI + 1 && r.JLast <= NoGridLinesJ + 1;
  }
  if (!sound) {
    SetMessageText("Error: block %d lies outside the G 1 grid", b);
    return 0;
  }
  CurrentBlock = b;
  return b;
}

PointMarks::PointMarks(const BlockRecord& r, bool connectionEnds)
    : i0_(r.IFirst - 1), i1_(r.ILast), j0_(r.JFirst - 1), j1_(r.JLast) {
  // JFirst = 1 and JLast = 4 span points 0 to 4, so a row holds 5 marks; an inverted range gives
  // 0.
  rowLength_ = j1_ >= j0_ ? (size_t)(j1_ - j0_ + 1) : 0;
  const size_t rows = i1_ >= i0_ ? (size_t)(i1_ - i0_ + 1) : 0;
  marks_.assign(rows * rowLength_, 0);
  const int fixed = std::min(NoMovePointCount, MaxMovePoints - 1);
  for (int l = 1; l <= fixed; ++l) mark(NoMovePointI[l], NoMovePointJ[l]);
  if (!connectionEnds) return;
  const int connections = std::min(NoConnections, MaxConnections);
  for (int k = 0; k < connections; ++k) {
    mark(Connections[k].i1, Connections[k].j1);
    mark(Connections[k].i2, Connections[k].j2);
  }
}

void PointMarks::mark(int i, int j) {
  // Listed points may lie outside this block; without the range test they would be written outside
  // marks_.
  if (i >= i0_ && i <= i1_ && j >= j0_ && j <= j1_) marks_[(size_t)(i - i0_) * rowLength_ + (j - j0_)] = 1;
}

}  // namespace telvo

// The cells of a block, its range held to the cell list (block records also
// come from grid files).
#pragma once

#include <algorithm>

#include "model/model.h"

namespace telvo {

// Calls fn(c) for every cell c of block b in increasing order.
template <typename Fn>
void ForCellsOfBlock(int b, Fn fn) {
  if (b < 1 || b > NoBlocks || b >= MaxBlockRecords) return;
  const int last = std::min(Blocks[b].LastCell, NoCells);
  for (int c = std::max(Blocks[b].FirstCell, 1); c <= last; ++c) fn(c);
}

// The same for every block b = 1..NoBlocks whose record passes keep.
template <typename Keep, typename Fn>
void ForBlockCells(Keep keep, Fn fn) {
  for (int b = 1; b <= NoBlocks && b < MaxBlockRecords; ++b)
    if (keep(Blocks[b])) ForCellsOfBlock(b, fn);
}

inline bool IsNestedBlock(const BlockRecord& r) { return r.NestLevel > 0; }
inline bool IsParentBlock(const BlockRecord& r) { return r.NestLevel == 0; }

}  // namespace telvo

#include "flow/column_walk.h"

#include <cstdio>

#include "model/boogie.h"

namespace telvo {

namespace {

// Calls fn(i, j) for the counted columns of blocks 1..last in the walk's
// order; stops when fn returns false.
template <typename Fn>
void WalkColumns(int last, Fn fn) {
  for (int b = 1; b <= last && b < MaxBlockRecords; ++b) {
    const BlockRecord& r = Blocks[b];
    for (int j = r.JFirst; j <= r.JLast; ++j)
      for (int i = r.IFirst; i <= r.ILast; ++i)
        if (ColumnBottomCell(i, j) >= 1 && !fn(i, j)) return;
  }
}

}  // namespace

int WalkColumnCount(int lastBlock) {
  int n = 0;
  WalkColumns(lastBlock, [&](int, int) {
    ++n;
    return true;
  });
  return n;
}

void WalkColumnAt(int lastBlock, int pos, int& i, int& j) {
  int n = 0;
  i = j = 0;
  WalkColumns(lastBlock, [&](int ci, int cj) {
    i = ci;
    j = cj;
    return n++ < pos;
  });
}

namespace {

struct BlockMatch {
  bool block;     // the last block is a depth-averaged block
  int lastBlock;  // the last block whose columns are walked
  int columns;    // the walk's count
  int cells;      // the depth-averaged block's count
  bool matches() const { return block && cells == columns && Blocks[NoBlocks].LastCell <= NoCells; }
};

BlockMatch MatchBlock() {
  BlockMatch m{};
  m.block = NoBlocks >= 2 && NoBlocks < MaxBlockRecords && Blocks[NoBlocks].Type == 1;
  // Without the block every block's columns lack their cell.
  m.lastBlock = m.block ? NoBlocks - 1 : NoBlocks;
  m.columns = NoBlocks >= 1 && !GridZ.empty() ? WalkColumnCount(m.lastBlock) : 0;
  m.cells = m.block ? Blocks[NoBlocks].LastCell - Blocks[NoBlocks].FirstCell + 1 : 0;
  return m;
}

}  // namespace

bool DepthAveragedBlockMatches() { return MatchBlock().matches(); }

std::string DepthAveragedBlockRefusal() {
  const BlockMatch m = MatchBlock();
  if (m.matches()) return "";
  // The first column without a cell of its own: the first of all when the
  // block is missing or longer than the walk (every column is then shifted).
  int i = 0, j = 0;
  if (m.columns > 0) WalkColumnAt(m.lastBlock, m.block && m.cells < m.columns ? m.cells : 0, i, j);
  char line[160];
  std::snprintf(line, sizeof line,
                "Error: no depth-averaged cell for column (%d,%d), rebuild the grid with F 68 1 or 3 (run letter Y)", i,
                j);
  return line;
}

bool DepthAveragedBlockRefused() {
  const std::string why = DepthAveragedBlockRefusal();
  if (why.empty()) return false;
  BoogiePrintf("%s\n", why.c_str());
  SetMessageText("%s", kNoDepthAveragedBlock);
  ErrorFlag = 1;
  WaterflowBusy = 0;
  return true;
}

}  // namespace telvo

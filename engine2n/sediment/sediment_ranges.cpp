/*
 * Turns the "G 25" and "F 188" settings into the shared state that later steps loop over: first
 * and last cell, face and column, plus each block's `Active` mark. A selection overwrites the
 * previous one, so it must come before the work that relies on it. The query functions at the end
 * change nothing.
 */
#include "sediment/sediment_ranges.h"

#include <algorithm>

#include "flow/iteration_schedule.h"
#include "model/model.h"

namespace telvo {

namespace {

// Block records count from 1, so the last usable index is one below the array size.
int LastBlock() { return std::min(NoBlocks, MaxBlockRecords - 1); }

void TakeFirsts(const BlockRecord& b) {
  CellFirst = b.FirstCell;
  SurfStart = b.FirstSurface;
  ColumnStart = b.FirstColumn;
}

void TakeLasts(const BlockRecord& b) {
  CellLast = b.LastCell;
  SurfEnd = b.LastSurface;
  ColumnEnd = b.LastColumn;
}

}  // namespace

void SedimentWholeGrid() {
  WholeGridRanges();
  ColumnStart = 1;
  ColumnEnd = NoColumns;
  for (int b = 1; b <= LastBlock(); ++b) Blocks[b].Active = Blocks[b].GridLevel == 0 ? 1 : 0;
}

// The ranges are one span, so unselected blocks may lie inside it: with values 1, 2, 1 pass 1 runs
// from block 1's starts to block 3's ends while block 2 stays inactive.
bool SelectPassBlocks(int p) {
  if (NoG25Blocks < 1) {
    SedimentWholeGrid();
    return true;
  }
  for (int b = 1; b <= LastBlock(); ++b) Blocks[b].Active = 0;
  bool any = false;
  const int listed = std::min({NoG25Blocks, MaxBlockRecords - 1, (int)(sizeof G25BlockFlags / sizeof(int)) - 1});
  for (int b = 1; b <= listed; ++b) {
    if (G25BlockFlags[b] != p) continue;
    BlockRecord& r = Blocks[b];
    r.Active = 1;
    if (!any) TakeFirsts(r);
    TakeLasts(r);
    any = true;
  }
  // An empty pass: no range to compute on, and no flow driver runs.
  if (!any) CellFirst = 0;
  return any;
}

void SelectSedimentBlocks() {
  if (KeepActiveRange == 0) {
    SedimentWholeGrid();
    return;
  }
  if (KeepActiveRange == -1) {
    bool any = false;
    for (int b = 1; b <= LastBlock(); ++b) {
      BlockRecord& r = Blocks[b];
      r.Active = r.NestLevel >= 1 ? 1 : 0;
      if (!r.Active) continue;
      if (!any) TakeFirsts(r);
      TakeLasts(r);
      any = true;
    }
    if (!any) CellFirst = 0;
    return;
  }
  // The start-up has checked that the value names a block.
  for (int b = 1; b <= LastBlock(); ++b) Blocks[b].Active = b == KeepActiveRange ? 1 : 0;
  TakeFirsts(Blocks[KeepActiveRange]);
  TakeLasts(Blocks[KeepActiveRange]);
}

// Mirrors the cases of `SelectSedimentBlocks` without touching the ranges.
bool F188SelectsBlock() {
  if (KeepActiveRange == 0) return true;
  if (KeepActiveRange == -1) {
    for (int b = 1; b <= LastBlock(); ++b)
      if (Blocks[b].NestLevel >= 1) return true;
    return false;
  }
  return KeepActiveRange >= 1 && KeepActiveRange <= LastBlock();
}

// Any value of 1 or more is enough, since the passes run up to the largest value.
bool AnyPassSelectsBlock() {
  if (NoG25Blocks < 1) return true;
  const int listed = std::min({NoG25Blocks, MaxBlockRecords - 1, (int)(sizeof G25BlockFlags / sizeof(int)) - 1});
  for (int b = 1; b <= listed; ++b)
    if (G25BlockFlags[b] >= 1) return true;
  return false;
}

// Values 1 and 3 give 3 passes, the second one empty.
int G25PassCount() {
  int n = 1;
  const int listed = std::min(NoG25Blocks, (int)(sizeof G25BlockFlags / sizeof(int)) - 1);
  for (int b = 1; b <= listed; ++b) n = std::max(n, G25BlockFlags[b]);
  return n;
}

}  // namespace telvo

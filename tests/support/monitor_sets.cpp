/*
 * Packs a list of items into the set's parallel arrays, where slot p of each array belongs to item
 * p and unfilled slots stay zero.
 */
#include "support/monitor_sets.h"

namespace telvo::test {

telvo::TimeoGroup MonitorSet(double time, const std::vector<MonitorItem>& items, int line) {
  telvo::TimeoGroup t = {};
  t.Time = time;
  t.Line = line;
  t.NoPoints = (int)items.size();
  for (int p = 0; p < t.NoPoints && p < 25; ++p) {
    t.Letter[p] = items[p].letter;
    t.Cell[p] = items[p].cell;
    t.I[p] = items[p].i;
    t.J[p] = items[p].j;
    t.Index[p] = items[p].index;
    t.PointLine[p] = items[p].line;
  }
  return t;
}

}  // namespace telvo::test

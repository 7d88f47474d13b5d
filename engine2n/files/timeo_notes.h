// What the `timeo` rows of a computation leave out of the monitor sets of
// `timei`, as the warnings at the start of the run say it.  The rows keep
// their layout (scripts read them): the notes name what is not written and
// which columns a set's rows hold instead.
#pragma once

#include <string>
#include <vector>

#include "files/timeo_items.h"
#include "model/model_timei.h"

namespace telvo {

// The notes on `count` sets, each a whole line beginning "Warning: ", set by
// set:
//   - the items of a set whose letter the rows do not write (every item when
//     they write no row), with the columns the set's rows hold;
//   - a set that no row writes, because a later set starts at the same time;
//   - an m item followed by another value, which its two numbers run into
//     (they end without a blank);
//   - with `grid`, items whose cell the grid does not hold or whose
//     constituent "F 50" does not give: their columns hold 0.
// `run` names the computation ("a sediment run").
std::vector<std::string> MonitorSetNotes(const TimeoGroup* sets, int count, TimeoRows rows, const std::string& run,
                                         bool grid);

// An item as `timei` gives it: "c 500 1", "h 10 3", "u 120".
std::string MonitorItemText(const TimeoGroup& set, int item);

}  // namespace telvo

// The activity flags of wetting and drying ("F 236"): which cells of a block
// take part in the flow, and the level that splits each column into its
// inactive lower part and its active upper part.
#pragma once

namespace telvo {

// Classifies the cells first..last (one block) by the indicator of driving
// force over strength: `Cactive` 0 or less inactive, 1 in transition, 2 or
// more active; `Cdebug` keeps the relaxed indicator and `Bwaterlevel_rel` the
// relaxed top of each column's inactive part.  first > last only resets the
// sentinel `Cactive`[0].  Without `Bwaterlevel_rel` (or the column map) the
// call ends after the upward closure.
void SetCellActivity(int first, int last);

}  // namespace telvo

// Cell rule of "F 64" 3, 4 and 33: level counts from a power of the relative
// depth, columns built from the bed up (a column's cells at levels 1..U), the
// wet/dry clean-ups of "F 159" and "F 183", the edge raising of "F 231" 1.
#pragma once

namespace telvo {

// `topLayerKept` (rule 4): a column's top cell keeps the top layer at every
// corner and the top cells of neighbouring columns are linked.  D is the
// build's largest depth.  0, or the build's negative result when a capacity
// of "F 65" was reached.
int CellRuleBottomUp(bool topLayerKept, double D);

}  // namespace telvo

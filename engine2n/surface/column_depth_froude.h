// Depth and Froude number of the water columns, for the level equations.
#pragma once

namespace telvo {

// Columns first..last: `Bdepth` = the sum of the cell heights, `Bfroude` =
// the depth-weighted root-mean-square horizontal speed over sqrt(9.81 depth)
// and, with "F 233" 6 or 7, `Bpressure` = the mean cell pressure.  A column
// without cells gets 0 for all three.
void ColumnDepthFroude(int first, int last);

}  // namespace telvo

// Column bookkeeping and field transfer after a build or rebuild of the cell list.
#pragma once

#include <string>
#include <vector>

namespace telvo {

void InterpolateVariables();

// What a call of InterpolateVariables now would give, without changing
// anything: the stop (-2) it would make when the blocks hold more bed columns
// than the grid of "G 1" (its text, else ""), and `NoColumns` after it.
std::string BedColumnsRefusal();
int BedColumnsAfterInterpolation();
// The bed column `pointbed` would give every grid point after it: entry
// i * pointbed.dim(1) + j (empty without `pointbed`).
std::vector<int> PointColumnsAfterInterpolation();

}  // namespace telvo

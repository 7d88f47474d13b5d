// The far lateral neighbours of "F 114" 20: a cell closed on a side takes,
// on that side, the neighbour of the lowest cell of its column, for the
// source terms that look past a closed side.
#pragma once

namespace telvo {

// Only with "F 114" 20 and the arrays allocated (a start value of 20): then
// all four arrays are cleared and refilled.  Otherwise the arrays keep what
// an earlier build stored.
void BuildFarNeighbours();

}  // namespace telvo

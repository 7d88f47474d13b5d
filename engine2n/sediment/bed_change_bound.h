// The bound of one step's bed change: what the bed layers give a column in
// one time step is finite and no more than the water over it.  A larger
// change (a time step or a sediment inflow far beyond the case) would fill
// the flow section with sand or dig below its bed at once, and the next
// flow step would compute on a grid that closed its inflow.
#pragma once

namespace telvo {

// True when every column's change of this step (`BedMove`, m) is finite and
// at most the flow depth of its column.  Otherwise the first column that is
// not is refused with the step, the column and its bottom cell ("Error in
// sediment step 1: the bed of column (8,3) under cell 1594 changes by
// 4.1 m, more than the flow depth of 0.39 m: ..."), `ErrorFlag` is set and
// the result is false; nothing of the step has moved the grid yet.
bool BedChangeWithinBound();

}  // namespace telvo

// The `timeo` rows of a sediment run, written at the start of each time
// step.
#pragma once

namespace telvo {

// When a row is due (monitor groups, their first time reached, `Iter` 2 or
// a multiple of "F 53"'s fourth value): with "F 37" 0 a flow row of the
// group in force, then the sediment row, which holds the water and bed
// levels of its h and z points and, for an f point, the run's continuity
// sums on a line of their own.  Each row opens `timeo` for appending; a
// file that cannot be opened ends the process with -3 and no message.
void WriteSedimentTimeoRows();

}  // namespace telvo

// The time-series output `timeo`: one row per output time with the simulated
// time and one value per item of the monitor group in force.
#pragma once

namespace telvo {

// Creates `timeo` empty at the start of a flow run; a file that cannot be
// made ends the process with -3 and no message.
void CreateTimeo();

// Appends one row for `stime`.  The group is the last one whose `Time` is at
// or below `stime` (group 0 before the first).  An item whose cell, grid
// point or constituent lies outside the model writes 0.
void WriteTimeo();

}  // namespace telvo

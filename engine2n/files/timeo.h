// The time-series output `timeo`: one row per output time with the simulated
// time and one value per item of the monitor group in force.
#pragma once

#include <cstdio>

#include "model/output_file.h"

namespace telvo {

// Creates `timeo` empty at the start of a flow or sediment run; a file that
// cannot be made ends the process with -3 and "cannot open file 'timeo' ".
void CreateTimeo();
// `timeo` opened into `out` for adding a row (the process ends in the same
// way when it cannot be); the caller closes it with CloseOutput.
FILE* AppendToTimeo(OutputFile& out);

// Appends one row for `stime`.  The group is the last one whose `Time` is at
// or below `stime` (group 0 before the first).  An item whose cell, grid
// point or constituent lies outside the model writes 0.
void WriteTimeo();

}  // namespace telvo

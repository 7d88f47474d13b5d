// The exchange file `porosity`: for every structured column, how the open
// fraction of its cross-section grows with height above the bed, from the
// measured terrain points of `geodata` over the column.  The system itself
// does not read it back.
#pragma once

namespace telvo {

// Writes `porosity` (one line "P i j" with four levels and four open
// fractions per column) and the log `boogie.por`.  0 when written, -1 on any
// failure, with its reason in `boogie.por`; a degenerate column ends the work
// with the lines of the columns before it in the file.
int MakePorosityFile();

}  // namespace telvo

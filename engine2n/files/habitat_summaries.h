// The summaries at the end of a result write, over the bed cells of the
// current cell range: the habitat table of depth and speed classes
// (`habitat`, "F 48" 5) and the one line of `boogie.spe` ("F 212" 8: the
// fraction of sloping bed area; 9: the discharge through one cross-section
// of block 1).  A file that cannot be opened is named in the status text
// and `boogie` and skipped.  Each returns 0, or -3 when a write failed (where
// write failures return).
#pragma once

namespace telvo {

// True when "F 212" = f212 asks for an output: 8 and 9 the line of
// `boogie.spe`, 12 the level histogram `cellvol` of the cell build.  0 asks
// for none; the other values are read and choose none.
bool SpecialOutputChoosesOutput(int f212);

int WriteHabitat();
int WriteSpecialOutput();

}  // namespace telvo

// An output of the case that is a link onto one of its inputs (`interres` a
// link to `timei`): a computation would write over that input.
// `telvo2-engine` refuses such a case before its first letter and ends.  The
// desktop program opens all the same, as it opens a case it may not write:
// the letters of "F 2" are not run, the reason is the status line and the
// last line of `boogie`, a box says it once the window is open, and each
// Compute command looks at the links again as it is chosen, refusing with
// that reason until the link is mended.
#pragma once

#include <string>

namespace telvo {

// Before StartEngine: the initial run's look at the letters' outputs tells
// its refusal and ends the initial run instead of the program.
void GoOnAfterLinkedOutputs();

// The refusal of the computation of run letter `letter` (W, S, C) for an
// output linked onto an input, one line; "" when none is.
std::string LinkedOutputRefusal(char letter);

}  // namespace telvo

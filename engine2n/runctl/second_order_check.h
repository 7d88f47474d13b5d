// The start check for second-order schemes: their coefficient passes are not
// built yet, so a computation with a second-order flag set ("K 6", "F 63")
// is refused at its start rather than run with first-order coefficients.
#pragma once

namespace telvo {

// True (refused) when any `SOUFlag` entry is 1: the line
// "Error: K 6 second-order upwind scheme is not available yet" (or "F 63"
// when only entries 8 and 9, which "F 63" 1 sets, are 1) goes to `boogie`
// and into the status text.
bool SecondOrderRefused();

}  // namespace telvo

// The second transient sediment loop: a complete sediment computation of
// its own, with its own start from the grid, pick-up at the bed and balance
// report.  No command or run letter starts it; the Sediments command and
// letter S run morphology_tsc.
#pragma once

namespace telvo {

// The start, the "K 1" time steps and the end (con2res, the end lines and
// the result "Written from end of morphology2").  A flow failure, a failed
// coefficient assembly or a failed rebuild of the bed change returns at
// once, without the end.  Ends the process with -3 when `boogie` or
// `timeo` cannot be opened, 1 with 20 or more sizes and -44 on a negative
// active layer at the start.  Returns 0.
int morphology2();

}  // namespace telvo

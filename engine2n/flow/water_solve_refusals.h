// What the water-flow drivers cannot compute yet: each setting whose
// routines are not built is refused at the start of a call.
#pragma once

namespace telvo {

// The first refused setting writes "Error: <data set> <what> is not
// available yet" to `boogie` and the status text and sets `ErrorFlag`;
// true then, and the driver returns before it touches the fields.  A steady
// run with "F 36" 5 or 6 is refused the same way, with "Error: F 36 n free
// surface needs a transient computation".
bool WaterSolveRefused();
// The same for the fast driver, which calls fewer of the missing routines.
bool WaterSolveFastRefused();

}  // namespace telvo

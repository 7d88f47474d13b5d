// What the water-flow drivers cannot compute yet: each setting whose
// routines are not built is refused at the start of a call.
#pragma once

namespace telvo {

// The first refused setting writes "Error: <data set> <what> is not
// available yet" to `boogie` and the status text and sets `ErrorFlag`;
// true then, and the driver returns before it touches the fields.
bool WaterSolveRefused();
// The same for the fast driver, which calls fewer of the missing routines.
bool WaterSolveFastRefused();

}  // namespace telvo

// The main water-flow driver: SIMPLE iterations on the cell list (or on the
// blocks that "G 25" selects), steady or in time steps.
#pragma once

namespace telvo {

// Runs the outer iterations of "K 1" (steady) or time steps of "F 33" until
// the count is done or a stopping rule ends the call.  Afterwards
// `ErrorFlag` is 1 when the computation diverged,
// failed continuity, met a bad centre coefficient or stopped for debugging.
// `WaterflowBusy` is 0 after every return.
void WaterSolve();
// Whether the start of a call numbers the bed columns (InterpolateVariables)
// with the present settings.
bool WaterSolveNumbersColumns();

// Test hook: called at the end of every outer iteration.
inline void (*WaterSolveOuterHook)() = nullptr;

}  // namespace telvo

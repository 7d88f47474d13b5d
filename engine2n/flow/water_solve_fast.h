// The fast coupled water-flow driver: SIMPLE iterations in which U, V, W, k
// and epsilon share U's neighbour coefficients and are solved together in
// one solver call, steady or in time steps.
#pragma once

namespace telvo {

// Runs the outer iterations of "K 1" (steady), the time steps of "F 33", or
// one time step inside the sediment loop ("F 37"), until the count is done
// or a stopping rule ends the call.  Afterwards `ErrorFlag` is 1 when the
// computation diverged or failed continuity.
// `WaterflowBusy` is 0 after every return.  Allocates nothing.
void WaterSolveFast();
// Whether the start of a call numbers the bed columns (InterpolateVariables)
// with the present settings.
bool WaterSolveFastNumbersColumns();

// Test hook: called at the end of every outer iteration.
inline void (*WaterSolveFastOuterHook)() = nullptr;

}  // namespace telvo

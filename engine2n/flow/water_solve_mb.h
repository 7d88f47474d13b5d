// The multi-block water-flow drivers: the depth-averaged flow on the
// hydrostatic block (one cell per water column), then either the 3-D
// horizontal momentum under its pressure with W from column continuity
// (`WaterSolveMB`), or the depth-averaged solution copied into the columns
// (`WaterSolveMB2D`).
#pragma once

namespace telvo {

// Outer iterations until `Iter` passes "K 1" or the depth-averaged stage
// diverges; no convergence test.  A grid without a matching depth-averaged
// block is refused at the start.  Afterwards `ErrorFlag` is 1 after a
// refusal, divergence or a bad centre coefficient; `WaterflowBusy` is 0.
void WaterSolveMB();
void WaterSolveMB2D();

// Test hook: called at the end of every outer iteration of either driver.
inline void (*WaterSolveMBOuterHook)() = nullptr;

}  // namespace telvo

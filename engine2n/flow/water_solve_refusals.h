// What the water-flow drivers refuse to compute: a steady run with the
// flux-based level equation.
#pragma once

namespace telvo {

// A steady run with "F 36" 5 or 6 writes "Error: F 36 n free surface needs a
// transient computation" to `boogie` and the status text and sets
// `ErrorFlag`; true then, and the driver returns before it touches the
// fields.
bool WaterSolveRefused();
// The same for the fast driver.
bool WaterSolveFastRefused();

}  // namespace telvo

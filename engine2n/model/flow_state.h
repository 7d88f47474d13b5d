// Working values of the water-flow iteration that its steps share: the
// relaxation factors in force and the residual references of the six flow
// equations.  The flow start-up and the drivers set them; the face fluxes,
// the pressure correction and the residuals read them at each call.
#pragma once

namespace telvo {

inline double RelaxU = 0.0;         // velocity relaxation in force
inline double RelaxUInverse = 0.0;  // 1 / RelaxU
inline double RelaxP = 0.0;         // pressure relaxation in force
// Residual references of equations 1 (U) to 6 (epsilon); entry 0 unused.
// Below 1e-10 means "not set".
inline double ResidualRef[7] = {};

}  // namespace telvo

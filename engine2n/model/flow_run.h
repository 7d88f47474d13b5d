// State of the running water-flow computation that its driver keeps between
// calls and that the other routines read: the working relaxation of k and
// epsilon, the inner-iteration counter, the print decision, the switch that
// makes the momentum step recompute the face fluxes, and the run totals.
#pragma once

namespace telvo {

inline double RelaxK = 0.0;    // k relaxation in force
inline double RelaxEps = 0.0;  // epsilon relaxation in force
inline int InnerIter = 0;      // k of the running inner iteration
inline int PrintSkip = 0;      // 0: this outer iteration reports
// 0 until the first momentum equation has been assembled; from then on the
// momentum step recomputes the face fluxes before its coefficients.
inline int FluxRefresh = 0;
// Run totals of the outer iterations (reset when the arrays are first used).
inline double ResidualSum = 0.0;
inline int InnerIterSum = 0;
inline int OuterIterCount = 0;
inline int LastInnerCount = 0;  // inner iterations of the last outer one
// Outer iterations summed into the surface-trend regression ("F 143").
inline int RegCount = 0;

}  // namespace telvo

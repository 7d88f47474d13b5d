// The per-cell assembly steps of the main water-flow driver over a cell
// range.  The serial form calls each over the whole range, the parallel
// regions once per chunk; a cell reads and writes only its own entries
// (and reads its neighbours' values, which no step here changes), so any
// cutting of the range gives the serial arrays bit for bit.
#pragma once

#include "model/array.h"

namespace telvo {

// Momentum coefficient reset of the U equation: the six neighbour
// coefficients (-10 with "F 223" 1) and, for a second-order U equation, the
// six second-neighbour ones (-10 with "F 223" 2; left alone with "F 223" 1).
void ResetMomentumCoefficients(int first, int last);

// The k or epsilon coefficient reset: neighbour, second-neighbour (for a
// second-order equation), `Cap` and `Csource` to 0.
void ResetTurbulenceCoefficients(int equation, int first, int last);

// Momentum equation e (1..3) after its sources: the time term, the closed
// cells of "F 96", the edge and corner cells of "F 235", the neighbour sums,
// the relaxation, SIMPLEC's `CinvAp2`, "F 235" 11 and the late time term of
// "F 74".  For U the lowest cell whose `Cap` is not a number from 1e-30 to
// 1e20 is returned (0 when none; `CinvAp` = 1 / `Cap` is set then).
// `Cf` designates the velocity of the equation.
int MomentumAssemblyRange(int e, int first, int last);

// Test hook: called for U over each range after the relaxation, before the
// centre coefficients are checked (a test makes one of them bad).
inline void (*MomentumCapTestHook)(int first, int last) = nullptr;

// The centre coefficients of the pressure correction: the sum of the six
// neighbour coefficients (1 below 1e-30), the surface-cell link of "F 36"
// 13 to 19 and the isolated cells of "F 104".
void PressureCentreRange(int first, int last);

// k (5) or epsilon (6) after its sources: the time term, the neighbour sums
// and the relaxation by `relax` of the value f.
void TurbulenceAssemblyRange(int equation, int first, int last, double relax, const Array1<double>& f);

}  // namespace telvo

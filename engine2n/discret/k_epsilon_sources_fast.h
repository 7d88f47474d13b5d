// The k and epsilon rows of the fast driver's coupled system.
#pragma once

namespace telvo {

// Sets rows 3 (k) and 4 (epsilon) of `CsourceSize` and `FastVars2` over
// CellFirst..CellLast from the shear production of the U eddy viscosity and
// the standard k-epsilon constants: the production (0.719 P with model 1)
// into the k source, 1.44 P eps/k into the epsilon source, the sinks
// 1000 V eps/k and 1920 V eps/k as centre coefficients.  Cells with a wall
// face keep the k source the driver cleared.  Models 2 to 7 write nothing.
// Afterwards entry 0 of `Cvelx`, `Cvely`, `Cvelz` is 0 and entry 0 of the
// half extents holds those of the last cell that had a missing neighbour.
void KEpsilonSourcesFast();

}  // namespace telvo

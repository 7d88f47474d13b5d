// The steps of one inner iteration of WaterSolveFast, each in a file of its
// own; the driver (water_solve_fast.cpp) holds the loops, the stop tests and
// the reports.
#pragma once

#include "flow/water_solve_call.h"

namespace telvo {

// The coupled system over CellFirst..CellLast: U's eddy viscosity and
// neighbour coefficients, the five centre coefficients and sources (k and
// epsilon, walls, pressure force, discharge groups, time term), relaxation,
// the residuals, one solver call for all five, and the fields back (k and
// epsilon floored).  `CinvAp` gets 1/a_P of U.
void FastCoupledStep();

// The pressure correction after it: face fluxes, the correction equation
// solved from zero, pause points 3 and 4 around the corrections, the column
// continuity, the nested-block blend and the continuity figures of `call`.
void FastPressureStep(WaterSolveCall& call);

}  // namespace telvo

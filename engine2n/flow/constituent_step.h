// The constituent step of WaterSolve and WaterSolveFast: one transport
// equation per "F 50" constituent in every inner iteration, on the whole
// grid, with the coefficients of equation 8 shared by all of them.
#pragma once

#include "flow/water_solve_call.h"

namespace telvo {

// The ranges become the whole grid (and stay so); with block interfaces
// every cell with a nearest cell takes its flow and turbulence values; then
// equation 8's eddy viscosity, face fluxes and power-law coefficients, and
// per constituent i (equation 8 + i): `StartConstituentEquation`, the
// interface fluxes, `ConstituentSources`, the transient term (with
// `Cf_old` on `Cwq_old`[i]) and two calls of `solver` on `Cwq`[i].  Leaves
// `Cf` and `Cf_old` on the last constituent: the driver puts its own back.
// Nothing without constituents.  Allocates nothing.
void ConstituentStep();

// The drivers' step: ConstituentStep, the call's own `Cf` and `Cf_old` back,
// and in a flow computation ("F 37" 0) `compres` at the last inner iteration
// of every "P 9"-th outer iteration.
void ConstituentsOfInnerIteration(WaterSolveCall& call);

}  // namespace telvo

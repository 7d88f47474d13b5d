// The pseudo-velocity pressure step of "F 171" 2, 4 and 5 (its entry is
// among the driver's steps in water_solve_call.h).
#pragma once

namespace telvo {

// Faces first..last with a cell beyond only one of their two cells: `Fflux`
// from the velocities `Cvelx`, `Cvely`, `Cvelz` interpolated to the face by
// the quadratic through the three cells (weights 0.375, 0.75, -0.125 from
// the side without a far cell).  Other faces keep their flux.
void ThreePointFaceFluxes(int first, int last);

}  // namespace telvo

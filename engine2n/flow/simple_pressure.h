// The pressure-correction step of the multi-block drivers.
#pragma once

namespace telvo {

// Over CellFirst..CellLast and SurfStart..SurfEnd, after the horizontal
// momentum: the face fluxes, the correction equation (equation 4) solved from
// zero into `Cf`, which the caller points at its kept array, then the
// corrected fluxes, velocities and pressure.  Leaves `MaxResidual`[4].
void SimplePressure();

}  // namespace telvo

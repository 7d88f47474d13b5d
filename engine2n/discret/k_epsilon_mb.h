// The k and epsilon equations of the multi-block drivers.
#pragma once

namespace telvo {

// k (equation 5), then epsilon (6) with the new k, over CellFirst..CellLast
// and the faces SurfStart..SurfEnd: eddy viscosity, coefficients,
// production, wall laws, time term, block interfaces, centre coefficient,
// the wind's surface values, relaxation, residual, solve and the floors
// (`MinK` for k, 1e-14 for epsilon).  Leaves `Cf` and `Cf_old` on epsilon's
// arrays: the caller puts its own back.
void KEpsilonMB();

}  // namespace telvo

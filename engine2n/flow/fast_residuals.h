// The residuals of the fast driver's coupled system.
#pragma once

namespace telvo {

// MaxResidual[1], [2], [3], [5], [6] from the assembled system (U, V, W, k,
// epsilon; `FastVars2` already the reciprocals 1/a_P): per variable the sum
// over CellFirst..CellLast of |r|, r = (sum a_nb x_nb + b - a_P x_P) / a_P,
// the change one point update would make, divided by the equation's
// `ResidualRef`.  Cells whose 1/a_P is 1e-14 or less (a value held fixed)
// count nothing.  The stencil follows the second-order flag of `Equation`:
// 0 six neighbours, 1 also the six second neighbours, other values no cell.
// With "F 153" 1 the r go to the residual fields.  A reference of
// equations 1 to 6 below 1e-10 ends the process (-4).
void FastResiduals();

}  // namespace telvo

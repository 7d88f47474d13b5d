// The horizontal neighbour coefficients of a suspended-sediment equation on
// the face fluxes of the moment: upwind convection plus diffusion, or
// diffusion plus second-order upwind convection with the second-neighbour
// coefficients.  The vertical coefficients are left as they are.
#pragma once

namespace telvo {

// Faces first..last that have no top side.  Second order when `SOUFlag` of
// `Equation` is set and the second-neighbour rows exist; its correction of
// the upstream cell always goes to that cell's coefficient toward the cell
// beyond it, on the side of the link that found that cell.
void SedimentFaceCoefficients(int first, int last);

}  // namespace telvo

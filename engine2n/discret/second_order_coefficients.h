// The second-order upwind branch of the coefficient assembly: a diffusion
// pass that sets every coefficient of the faces' cells to the face diffusion
// and clears their second-neighbour coefficients, then a convection pass that
// adds the inflow extrapolated from the two upwind cells with weights that
// follow the cell sizes.  PowerLawCoefficientsActive takes it for an equation
// whose second-order flag is set.
#pragma once

namespace telvo {

// Pass 1 over faces first..last.  Each face writes only its own two cells'
// entries for their side codes, so disjoint ranges may run on different
// threads.
void SecondOrderDiffusionPass(int first, int last);

// Pass 2 over faces first..last.  It adds into entries of other faces (the
// upwind cell's coefficient towards its own upwind neighbour), so it starts
// once pass 1 has covered the whole range and runs on one thread.
void SecondOrderConvectionPass(int first, int last);

// Pass 1 without the lower bound MinGamma on the face diffusivity (the bound
// of the density-damped form stays) and without the face-friction term.
void DiffusionCoefficientsSOU(int first, int last);

}  // namespace telvo

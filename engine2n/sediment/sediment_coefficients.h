// Convection-diffusion coefficients of the suspended-sediment equations: the
// face mass fluxes less the fall velocity of the size on every face between
// vertically adjacent cells, so that the sediment settles relative to the
// water.
#pragma once

namespace telvo {

// Every size 1..NoSizes over the faces firstFace..lastFace: the lateral
// coefficients `Cae`, `Caw`, `Can`, `Cas` (the same for every size) and the
// vertical ones of size k in `CabSize`[k], `CatSize`[k].  Power law, or
// second-order upwind when the flag of `Equation` asks for it and the
// second-neighbour rows exist; then "F 61" time weighting (power law only)
// and, on "F 137" grids, the multi-connection coefficients.
void SedimentCoefficients(int firstFace, int lastFace);

// The same for the one size of a single-size run, vertical coefficients in
// `Cab` and `Cat`.
void SedimentCoefficientsOneSize(int firstFace, int lastFace);

}  // namespace telvo

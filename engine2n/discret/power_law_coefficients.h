// Power-law convection-diffusion coefficients: the six neighbour
// coefficients of the two cells of every face of a range, for the equation
// named by `Equation`.  `Cap` and `Csource` are left to the caller.
#pragma once

namespace telvo {

// One call over faces first..last: the multi-level branch when "F 152" is
// above 0; else, when the equation's second-order flag is set, the
// second-order branch (diffusion pass, convection pass with size-weighted
// upwind extrapolation into the second-neighbour coefficients, then the
// multi-connection pass); else the first-order branch with its finishing
// steps (time-weight scaling of the whole cell list, then the
// multi-connection pass).
void PowerLawCoefficientsActive(int first, int last);

// The same in three parts for callers that split the face range over
// threads; together they equal one call bit for bit:
//   PowerLawCoefficientsActiveBegin();                 once, before the chunks
//   PowerLawCoefficientsActiveFaces(first, last);      per chunk, any thread
//   PowerLawCoefficientsActiveFinish(first, last);     once, after the join,
//                                                      with the whole range
// Faces writes only the entries of its own faces' cells for their side codes;
// the second-order convection pass runs in Finish, on the calling thread.
void PowerLawCoefficientsActiveBegin();
void PowerLawCoefficientsActiveFaces(int first, int last);
void PowerLawCoefficientsActiveFinish(int first, int last);

// Whether the momentum equations' assembly takes the multi-level branch,
// whose vertical-type faces take the eddy viscosity instead of the vertical
// diffusivity: with "F 152" above 0 (the fast driver refuses it) unless the
// U equation is second order (K 6): the main driver then assembles it with
// the second-order variant, which has no multi-level branch.
bool MomentumMultiLevelBranch();

// Cosine of the angle between two horizontal vectors, 0 when either is zero.
double HorizontalVectorCosine(double x1, double y1, double x2, double y2);

}  // namespace telvo

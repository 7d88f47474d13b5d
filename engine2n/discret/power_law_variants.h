// Two leaner sisters of PowerLawCoefficientsActive for the main water-flow
// driver, with the same face quantities and without its multi-level branch,
// activity rule, time-weight scaling and multi-connection pass.  Each face
// writes only its own two cells' entries for their side codes, so disjoint
// face ranges may run on different threads at once.
#pragma once

namespace telvo {

// First order, for the driver's threaded k equation: boundary faces give 0,
// the upwind share goes by the side's direction (south, west, bottom take the
// positive flux; east, north, top the negative), and under density damping a
// vertical-type face takes D v R times once more the larger of v R and
// MinGamma over its diffusivity.
void PowerLawCoefficients(int first, int last);

// Second-order upwind with the fixed weights 1.5 and -0.5 of a uniform grid,
// for the driver's momentum equations: one call over faces first..last.
void PowerLawCoefficientsSOU(int first, int last);

// The same in two parts for callers that split the face range over threads:
//   PowerLawCoefficientsSOUBegin();               once, before the chunks
//   PowerLawCoefficientsSOUFaces(first, last);    per chunk, any thread
// Begin zeroes element 0 of Cidist, Cjdist and Fflux (a missing face reads no
// flux); the chunks do not, so they do not race on it.
void PowerLawCoefficientsSOUBegin();
void PowerLawCoefficientsSOUFaces(int first, int last);

}  // namespace telvo

// The transport of the water-quality constituents for the multi-block flow
// driver, and the start of a constituent's equation that every flow driver's
// constituent step shares.
#pragma once

namespace telvo {

// Over cells first..last: `Csource` = 0 and `Cap` = the sum of every
// neighbour coefficient that `solver` reads (the six sides; the six second
// neighbours when equation 8, whose coefficients all constituents share, is
// second order; the extra rows of "F 137" sides in place of the side's own,
// each once).
void StartConstituentEquation(int first, int last);

// The transient term of constituent a over cells first..last:
// w = 1000 `Volume` / `TimeStep` onto `Cap`, w `Cwq_old`[a] onto `Csource`,
// with `Cf_old` pointed at `Cwq_old`[a].  Nothing in a steady run or
// without `Cwq_old`.
void AddConstituentTimeTerm(int a, int first, int last);

// Equation 8: eddy viscosity over the cell range, face fluxes and power-law
// coefficients over the face range, shared by every constituent; then per
// constituent a (equation 8 + a) its equation with the transient term, the
// interface fluxes of nested blocks, `ConstituentSources` and two calls of
// `solver` on `Cwq`[a].  Leaves `Cf` and `Cf_old` on the last constituent's
// arrays: the caller puts its own back.  Allocates nothing.
void ConstituentsMB();

}  // namespace telvo

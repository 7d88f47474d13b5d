// The diffusivities a computation starts from, before the first call of
// EddyViscosity: after the start values of a fresh start and after a result
// file is read alike, so that a run and its restart from the same field
// compute the same flow.
#pragma once

namespace telvo {

// Cells first..last from their k and epsilon: `Cgamma` the k-epsilon form
// min("F 88", 90 k^2 / epsilon + "F 72" + "F 34") ("F 24" 15 and 16: their
// own k / omega); `Cgammaz` the same, but 0 for "F 24" 14 to 20, which keep
// the vertical diffusivity they start with and have no form of it (their
// faces raise it to "F 72").  Only what is read before a call computes them
// takes these: the average of "F 235" 24, a frozen field ("F 121") and the
// kept vertical diffusivity of models 14 to 20.
void StartDiffusivities(int first, int last);

}  // namespace telvo

// The elastic stress computation (run letter N with "F 248" 1): the material
// of the cell list as a linear elastic body under its own weight.  The three
// displacements are solved as equations 1 to 3 in the velocity arrays, so the
// call replaces the flow field, and `Fflux` keeps the displacement fluxes.
#pragma once

namespace telvo {

// Derives 2 mu, lambda and the stress factor from "F 247", clears the
// displacements and `CStress` 0 to 2, then runs the "K 1" outer iterations
// (no convergence test): face fluxes, derivatives, the three equations, the
// stresses and their states, pause point 4 ("PauseFlag" 101 turns into 4
// after an iteration) and "Iter n" in `ModeText`.
void SolveStress();

// The three constants of "F 247" from E and nu.
void DeriveElasticConstants();

}  // namespace telvo

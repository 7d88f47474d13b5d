// The multi-level water-flow driver ("F 152"): `WaterSolve` on each grid
// level from the coarsest to the base grid, the coarse changes handed down.
#pragma once

namespace telvo {

// Builds the level cells when the last block is not a level block yet; a
// build that does not fit ends the call with " Error in grid generation, see
// boogie " and `ErrorFlag` 1, before any solve.  Puts `CurrentBlock` back.
void WaterSolveMultiLevel();

// The level transfers, each for the six fields U, V, W, P, k, epsilon.
// Restriction: every cell of level L (2: column means, above 2: child means).
void RestrictLevel(int level);
// The values of every level cell as an outer iteration begins (the second
// and later ones), and the end of them.
void KeepLevelValues();
void ForgetLevelValues();
// Prolongation: each cell's change added to its column (level 2) or its
// four children; k and epsilon then floored at `MinK` and 1e-15.  The
// change is against the kept value, or, with none kept, against the
// finer level's mean (after the restriction the two are the same).
void ProlongLevel(int level);

}  // namespace telvo

// The level-correction equation of "F 36" 8: the nine-point equation with
// the neighbours weighted by their distance.
#pragma once

namespace telvo {

// The method: per neighbour the target is the difference of the top levels
// plus the top-cell pressure difference in metres (its slope limited to
// +-"F 246" fourth value), towards upstream at least minus the column's
// depth; its weight is the distance times the `SurfaceLimiter` weight on
// the top cell's flow direction.  "F 233", the first three "F 246" values
// and the second reference group play no part.  Held columns, solve, check
// and corner levels as in the nine-point method; no "F 229" post-step.
void DistanceLevelEquation();

// Its assembly alone, for the tests.
void AssembleDistanceLevelEquation();

}  // namespace telvo

// The level-correction equation of "F 36" 4: one correction per water
// column, on its bottom cell, coupled with the four lateral neighbours.
#pragma once

namespace telvo {

// The target level difference from the column of top cell b to that of top
// cell a, d apart: the difference of their top levels plus the top-cell
// pressure difference in metres of water over d, the implied slope limited
// to +-`SurfaceMaxChange` ("F 246" fourth value).
double NeighbourLevelDifference(int a, int b, double d);

// The method: assembled over the active blocks (a neighbour's weight from
// `SurfaceLimiter`: downstream in subcritical, upstream in supercritical
// flow; towards upstream the target is bounded below by the critical or
// normal depth minus the column's), the reference column and the
// reference group's columns tied to `ZRef`, solved by
// `SolveLevelEquation`(4), checked with the "F 1" letters D and E, and the
// corrections put on the corner levels.
void FivePointLevelEquation();

// Its assembly alone, for the tests.
void AssembleFivePointLevelEquation();

}  // namespace telvo

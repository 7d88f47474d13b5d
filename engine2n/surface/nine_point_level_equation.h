// The level-correction equation of "F 36" 7, 9 and 10: one correction per
// water column, on its bottom cell, coupled with all eight neighbours by
// depth and Froude number.
#pragma once

namespace telvo {

// The method: each column's depth and Froude number; per neighbour a target
// level difference from the pressures by "F 233" (or, with "F 36" 10,
// across a hydraulic jump towards a supercritical neighbour), its slope
// limited by the fourth "F 246" value and kept above the depth floor of the
// other three; weights from `SurfaceLimiter` on the direction cosine of the
// summed velocities (0 where they sum to nothing), not divided by the
// distance; "F 36" 9 keeps the columns uncoupled.  The reference column and
// the "G 6"/"G 62" groups' columns are held at their levels, the system is
// solved by `SolveLevelEquation`(8), checked with the "F 1" letter E, put on
// the corner levels, and "F 229" lets the surface advance into dry
// neighbours.
void NinePointLevelEquation();

// Its assembly alone (steps up to the ties), for the tests.
void AssembleNinePointLevelEquation();

// The target difference towards one neighbour by "F 233" (or the jump form),
// for the tests: c the bottom cell, ct its top cell, b and t the
// neighbour's bottom and top cells, d their distance.
double NinePointTarget(int c, int ct, int b, int t, double d, bool jump);

}  // namespace telvo

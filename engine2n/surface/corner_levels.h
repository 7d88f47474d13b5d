// The corner levels of the water surface: moved by the column corrections
// of a level equation, and smoothed.
#pragma once

namespace telvo {

// Every point of the active blocks gets `SurfaceRelaxation` times the mean
// of `Cf` over its (completed) corner cells added to its surface level; the
// copy level follows.  Cf holds the corrections on the bottom cells and
// Cf[0] = 0 (the callers set it).
void CornerLevelsFromCorrections();
// The same over every block, whatever its grid level and "G 26" flag.
void CornerLevelsFromCorrectionsInEveryBlock();

// With f = the second "F 154" value, the inner rows of points of every
// active block are smoothed in place on the copy level, and the surface
// level takes it.  The end points of a row use three neighbours with the
// factor 0.3333333.
void SmoothCornerLevels();

}  // namespace telvo

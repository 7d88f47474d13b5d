// The water surface of the grid editor from its surface points: the points,
// in the order they were given, form a strip of triangles, and every grid
// point of every block inside a triangle takes the level of its plane.
#pragma once

namespace telvo {

// The warning of SurfaceFromPoints.
inline constexpr int TooFewSurfacePoints = 1;

// Writes levels NoGridLinesK and NoGridLinesK + 1 of the grid points inside
// a triangle (the last triangle that holds a point decides; a point on an
// edge is inside none) and returns 0.  With fewer than three points nothing
// changes: TooFewSurfacePoints, with "At least 3 Surface points are
// required" in the status text.
int SurfaceFromPoints();

}  // namespace telvo

// The direction weight of a level equation's neighbour: upstream in
// supercritical flow, downstream in subcritical flow.
#pragma once

namespace telvo {

// x: the cosine between a column's flow direction and the direction to the
// neighbour; F: the column's Froude number.  A weight >= 0; 0 at F = 1.
// With "F 36" 10 the subcritical weight divides by F, taken as at least 0.01.
double SurfaceLimiter(double x, double F);

}  // namespace telvo

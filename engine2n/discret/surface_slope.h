// The force along the tilt of the water surface ("F 135").
#pragma once

namespace telvo {

// Equation 1 (U) or 2 (V), when "F 135" is above 0: every column whose top
// cell lies in CellFirst..CellLast gets, in each of its cells, the weight of
// the water along its top face's slope, 9810 × nx / nz (U) or 9810 × ny / nz
// (V) per unit volume, (nx, ny, nz) the upward unit normal of that face.  A
// face steeper than nz = 1e-6 adds nothing.  Serial; adds to `Csource`.
void SurfaceSlopeSource(int equation);

}  // namespace telvo

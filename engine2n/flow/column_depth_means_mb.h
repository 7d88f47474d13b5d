// The depth means of the multi-block driver's hydrostatic 3-D stage.
#pragma once

namespace telvo {

// Shifts U and V of every cell of each column of the ordinary blocks by one
// amount per column, so that the column's volume-weighted means are the U
// and V of its depth-averaged cell.  The hydrostatic stage has no
// continuity of its own: under the depth-averaged pressure its friction
// carries its own discharge (about a tenth less on the channel), and the
// column continuity would send the difference through the bed.  The depth-
// averaged flow, which holds continuity, gives the depth means; the 3-D
// stage keeps the profile.
void DepthMeansFromDepthAveraged();

}  // namespace telvo

// Smoothing of the bed after a bed change, chosen by the first value of
// "F 144": bed-form diffusion along the grid lines (1), a one-way transfer
// along them (3), smoothing of the column bed moves (5), or transport of
// active-layer material towards the downslope corners of a column (6).
#pragma once

namespace telvo {

// Works in place on the grid-point bed levels (or `BedMove` for 5); any other
// mode changes nothing.
void SmoothBedLevels();

}  // namespace telvo

// Limits after the pressure and velocity correction.
#pragma once

namespace telvo {

// "F 136": the pressure of an edge or corner cell of a single-layer column
// within the slope limit of its nearest neighbour in pressure; "F 203" 1 to
// 3: W and the top-face fluxes within a fraction of the horizontal speed.
// Over CellFirst..CellLast and SurfStart..SurfEnd, on the calling thread.
void LimitPressureDifferences();

}  // namespace telvo

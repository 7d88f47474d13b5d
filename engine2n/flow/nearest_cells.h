// "F 66": nested-block cells drawn towards the velocities of their nearest
// cells of an earlier block.
#pragma once

namespace telvo {

// When the grid has block interfaces and "F 66" is above 1e-8: every cell c
// (1..NoCells, increasing) with a nearest cell n gets U, V, W = f x those of
// n + (1 - f) x its own.  In place, so a nearest cell blended earlier in the
// pass passes on its blended value.
void BlendNearestVelocities();

}  // namespace telvo

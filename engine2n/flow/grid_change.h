// What a flow driver does when the cell list has changed under it.
#pragma once

namespace telvo {

// When `GridChanged` is 1: clears it, then the geometry, the start values,
// the inflow terms and the face fluxes of SurfStart..SurfEnd again.
void FollowGridChange();

}  // namespace telvo

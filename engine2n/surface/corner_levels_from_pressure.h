// The default surface method: every corner point of the grid moves towards
// the level that the pressures of the top cells around it imply, relative
// to the reference level and pressure of this update.
#pragma once

namespace telvo {

// Moves the surface and copy levels of the active blocks; reads `ZRef`,
// `ZRef2`, `PresRef`, `PresRef2`, `iSurfLocal`, `iSurfLocal2` of this
// update.  "F 143" 1 or 2 takes the pressures from the regression sums of
// the iterations since the last update (and changes `RegSumP`); "F 132"
// keeps a least depth for the corner speed, "F 148" a largest slope.
void CornerLevelsFromPressure();

}  // namespace telvo

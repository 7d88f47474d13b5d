// Test support: the channel (examples/channel) in a child with every field a
// view can show kept and filled, each varying along the channel and, for
// the cells' fields, up its columns too: the flow, roughness, the residuals
// ("F 153"), the stresses and debug values ("F 248"), one constituent
// ("Oxygen"), the vegetation's open fraction, two sediment sizes (2 and
// 0.2 mm) in two bed layers with their thickness, fractions, solid
// fractions, bed concentrations and bed forms, and the grid points' bed
// changes and non-erodible levels.  The bed columns are numbered as after a
// rebuild ("F 90 1").
#pragma once

namespace telvo::test {

// Loads the case as LoadChannel does and fills the fields; false when the
// load or an allocation failed.
bool LoadChannelWithEveryField();

}  // namespace telvo::test

// Run constants and state of a transient sediment computation, fixed by its
// start-up and read by every step.
#pragma once

namespace telvo {

// The thickness the top (active) bed layer is held to: "F 106" when
// positive, else the largest grain diameter.
inline double ActiveLayerThickness = 0.0;

// The number of "G 25" passes of a step: the largest pass value of the
// block list, at least 1.
inline int SedimentPassCount = 1;

}  // namespace telvo

// Counters of the flow solution that the sediment run reports: they stay 0
// until a flow driver counts them.
#pragma once

namespace telvo {

// Inner iterations the flow driver reached in its last time step.
inline int InnerIterDone = 0;
// Cell-list failures of the flow solution by kind (0..26).
constexpr int NoTrekantKinds = 27;
inline int NoErrorsTrekant[NoTrekantKinds] = {};

}  // namespace telvo

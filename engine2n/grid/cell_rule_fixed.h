// Cell rule of "F 64" 0 and 30: fixed levels from VerticalDistribution, the
// bed lowered onto the fixed level at or below it; box blocks get NoLevels
// equal layers.
#pragma once

namespace telvo {

// Every block but the hydrostatic one (Type 1).  0, or the build's negative
// result when a capacity of "F 65" was reached.
int CellRuleFixedLevels();

}  // namespace telvo

// Cell rule of "F 64" 0 and 30: fixed levels from VerticalDistribution, the
// bed lowered onto the fixed level at or below it; box blocks get NoLevels
// equal layers.
#pragma once

namespace telvo {

struct BlockRecord;

// The levels of a box block (FixedLevels not 1), for rules 0, 1 and 2: every
// grid point gets NoLevels + 1 levels, NoLevels equal layers from BlockLevel
// - BlockDepth up to BlockLevel at the top levels nk - NoLevels..nk.
void BoxBlockLevels(const BlockRecord& r);

// Every block but the hydrostatic one (Type 1).  0, or the build's negative
// result when a capacity of "F 65" was reached.
int CellRuleFixedLevels();

}  // namespace telvo

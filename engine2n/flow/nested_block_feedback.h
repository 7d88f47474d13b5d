// Feeding a nested block's solution explicitly into the parent cells beneath
// it ("F 261" 1 to 9): their values are overwritten after the solve.  The
// implicit form before the solve is NestedBlockRelaxation.
#pragma once

namespace telvo {

// Each cell of a block of nesting level 0 becomes r times the
// volume-weighted mean of the nested cells whose `Cnearest` it is (its own
// value filling the rest of its volume) plus (1 - r) its old value,
// r = `NestRelaxation`; a cell without nested cells keeps its value.  `Cap`
// and `Csource` of those blocks serve as the sums and are overwritten.  After
// the solve, on the driver's thread; allocates nothing.
void NestedBlockFeedback();

}  // namespace telvo

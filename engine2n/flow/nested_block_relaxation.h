// Feeding a nested block's solution implicitly into the parent cells beneath
// it, which go on being computed ("F 261" 11 to 19): their equations are
// pulled towards the nested values before the solve.  The explicit form
// after the solve is NestedBlockFeedback.
#pragma once

namespace telvo {

// Each parent cell p = `Cnearest`[k] of a nested cell k gets
// Cap[p] /= (1 - r), then Csource[p] += Cap[p] r Cf[k], r = `NestRelaxation`:
// with one nested cell the parent solves to (1 - r) its own value + r the
// nested value.  A parent of n nested cells is relaxed n times in turn.
// Mode 18 instead relaxes each cell of block 1 towards the mean value of the
// cells of the outflow entries whose first donor it is (`NestSum`,
// `NestCount`).  A cell 0 is never a parent or a donor.  Before the solve,
// on the driver's thread; allocates nothing.
void NestedBlockRelaxation();

}  // namespace telvo

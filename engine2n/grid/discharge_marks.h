// The discharge groups' cell marks of a new cell list, set before the build
// closes its dead-end cells.
#pragma once

namespace telvo {

// Clears `CdischargeGroup` of cells 1..NoCells and marks every cell that an
// active group's face search reaches (+g inflow, -g otherwise).  The groups'
// face lists, counts and areas stay as they are, nothing is logged and
// `GridRebuiltFlag` is left alone: the lists follow the new grid once its
// geometry is known (InterpolateBoundary).  Ends the process (-2) on a group
// with more points than its table holds.
void MarkDischargeCells();

}  // namespace telvo

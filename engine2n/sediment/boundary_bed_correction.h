// The bed at the columns where the discharge groups take water in or out,
// chosen by "F 222": 1 (the default) lowers the outflow edge's bed to the
// water depth, 2 keeps the bed of the inflow and outflow edges at its
// initial level, 3 keeps the initial bed under every outflow column.
#pragma once

namespace telvo {

// Every move is booked in `BedLevelChange` and, as bed lost at the
// boundary, in `BedOutflowDefect`.  Any other value changes nothing.
void BoundaryBedCorrection();

}  // namespace telvo

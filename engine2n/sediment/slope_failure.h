// Slope failure of bank columns, the wet columns at the edge of the wetted
// area ("F 266" 1): when the downslope force on a wedge of the column's bed
// exceeds friction and cohesion, its four corners move towards their mean.
#pragma once

namespace telvo {

// "F 262" above 0 reads `wlinit` again first (whatever "F 266" says) and adds
// the water-level difference across the column to the driving force.  Every
// move is booked in `BedLevelChange` as made, after the `NonErodibleLevel`
// floor.  `Ccolumn`[0] is 0 on return.
void SlopeFailure();

}  // namespace telvo

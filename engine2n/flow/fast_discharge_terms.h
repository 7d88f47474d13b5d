// The discharge groups in the fast driver's coupled system.
#pragma once

namespace telvo {

// Marks every cell at a group face in `CdischargeGroup` (-g outflow, +g
// inflow, 0 elsewhere) and puts each inflow group's discharge Q (l/s, by
// `FastGroupDischarge`) into the coupled system: per face the mass flow
// m = Q / area x face area onto all five centre coefficients, the momentum
// of the velocity 0.001 Q / area along the face normal into the U and V
// sources, and m times the group's inflow k and epsilon.  With a time
// series a negative value falls back to the record's discharge (unlike the
// other drivers, which take the group as an outflow group then), and a group
// whose Q is then not above 0 is left out, unmarked.  A group area that the
// flow start-up did not set is the sum of its face areas.
void FastDischargeTerms();

}  // namespace telvo

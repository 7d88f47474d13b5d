// Run state of the suspended-sediment step of a sediment run.
#pragma once

namespace telvo {

// 1 / "F 26": the bed exchange turns a bed thickness into a flux over
// TimeStep x this.  The assembly of each step sets it from "F 26", which the
// reader keeps above 0.
inline double BedSolidFractionInverse = 0.0;

}  // namespace telvo

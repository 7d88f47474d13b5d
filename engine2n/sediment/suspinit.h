// Start of the suspended sediment outside the time loop: logs the transport
// formula that "F 10" chooses and fills the equilibrium bed concentrations.
#pragma once

namespace telvo {

// Writes the formula line to `boogie` (none with the "F 1" letter N) and,
// with "F 111" 0, computes `Bconc`.  A size without a diameter is reported
// and ends the routine; an unknown letter ends the process with code 1.
void suspinit();

}  // namespace telvo

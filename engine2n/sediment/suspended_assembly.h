// The transport equations of the suspended sediment of a time step,
// assembled on the current ranges after the flow has been advanced:
// convection-diffusion coefficients, the time term, the sources of the
// discharge groups with the outflow coefficients of the bed cells, and the
// equilibrium bed concentrations of the chosen transport formula.
#pragma once

namespace telvo {

// One size into `Cap` ... `Csource`, several into the per-size rows.  False
// when `ErrorFlag` is 1 after the coefficients: the time step ends there.
// Uses no scratch of its own.
bool AssembleSuspendedSediment();

}  // namespace telvo

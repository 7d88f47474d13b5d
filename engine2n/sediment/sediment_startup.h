// The start-up of a transient sediment computation: the checks, the run
// constants, the initial bed of every column, the initial masses of the
// balance and the run's header lines in `boogie`.
#pragma once

namespace telvo {

// Every accumulator of the sediment balance set to 0, so that a second run
// carries nothing of the first.
void ResetSedimentBalance();

// Start-up steps 1 to 17: on return the ranges are the whole grid, `stime`
// is 0, every balance sum is 0, the bed columns hold their initial layers,
// the cells hold the case's roughness when no flow driver runs in the steps,
// and `Iter` is 1.  Ends the process on a missing time step or bed setting
// (-7), an "F 188" that selects no block (-7), a negative layer (-44) or a
// `fracres` top layer thicker than the active layer (-45).
void SedimentStartup();

}  // namespace telvo

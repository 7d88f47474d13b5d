// The start-up of a transient sediment computation: the checks, the run
// constants, the initial bed of every column, the initial masses of the
// balance and the run's header lines in `boogie`.
#pragma once

namespace telvo {

// What a sediment run asks for that is not built yet ("F 255" 0, 1 and 3
// while a flow driver runs: the bed change), refused with its line in
// `boogie` and the status text and `ErrorFlag` 1; true then.  Nothing of the
// run has been touched.
bool SedimentRunRefused();

// Start-up steps 1 to 17: on return the ranges are the whole grid, `stime`
// is 0, every balance sum is 0, the bed columns hold their initial layers
// and `Iter` is 1.  Ends the process on a missing time step or bed setting
// (-7), an "F 188" that selects no block (-7), a negative layer (-44) or a
// `fracres` top layer thicker than the active layer (-45).
void SedimentStartup();

}  // namespace telvo

// The transient sediment computation: time steps in which the flow is
// advanced, the suspended sediment of every size is solved with its bed
// exchange, the bed layers are updated and the bed moves, with the mass
// balance and the monitoring files alongside.
#pragma once

namespace telvo {

// Start-up, the "K 1" time steps and the end of the run (end report,
// `con2res`, the result file "Written from end of morphology").  A flow
// failure returns without the end and writes nothing, so that the files stay
// as they were; `SedimentBusyFlag` is 0 after a run that ended normally.
void morphology_tsc();

// The wall-clock split of the latest time step (seconds), for the
// benchmarks: the suspended-sediment assembly, its solution, the bed-layer
// update and the balance with the reports.
struct SedimentStepClock {
  double flow = 0.0, assembly = 0.0, solve = 0.0, bed = 0.0, balance = 0.0;
};
inline SedimentStepClock LastSedimentStep;

// Test hook: called at the end of every time step.
inline void (*MorphologyStepHook)() = nullptr;

}  // namespace telvo

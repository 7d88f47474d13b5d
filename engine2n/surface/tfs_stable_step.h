// The stable step of the structured-grid surface update.  Its formulas
// that take the water through the top faces ("F 36" 11 to 17) move the
// surface explicitly by one time step: a surface wave may cross at most
// about one column per step, so the step is bounded by the column width
// over the shallow-water wave speed, sqrt(9.81 depth).  The update keeps
// that limit; the engine says when a run's step is beyond it.
#pragma once

namespace telvo {

// The largest step with a wave Courant number of at most 1 over the columns
// of the cell list (each column's top cell width, the smaller of its two
// horizontal extents, over sqrt(9.81 x its depth)); 0 without columns.
double TfsStableStep();

// "F 36" 11 to 17 in a transient run whose `TimeStep` is beyond
// `TfsStableStep`: one warning line in `boogie` with the step, the stable
// step and the Courant number.  The run goes on.
void WarnTfsStepBeyondStable();

}  // namespace telvo

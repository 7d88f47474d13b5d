// When the flow drivers call the free-surface update, and how they leave
// when it failed.  Each returns true when the driver must return: the update
// set `ErrorFlag` (a rebuild that failed, a method not built); `WaterflowBusy`
// is then 0.
#pragma once

namespace telvo {

// WaterSolve, between outer iterations: "F 36" 2 to 10 but not 6 every
// "F 105" iterations, when the residual R is below "F 224" (or, with "F 224"
// below 0, continuity below 0.001); otherwise the update counts as failed.
bool SurfaceAfterOuterIteration(double R);

// Both drivers, at the end of an inner iteration: "F 36" 0 with a
// reference cell, every second-"K 1"-value iterations once R is below the
// last "G 6" value.
bool PeriodicSurfaceUpdate(double R);

// WaterSolveFast, after an outer iteration: "F 36" 2 to 5 or 7 to 10 once R
// is below 1e6; inside the sediment loop every "F 105" iterations.
bool FastSurfaceAfterOuterIteration(double R);

// "F 36" 6 computes the surface inside the pressure step of both drivers
// and ends the call there: in the last inner iteration k once R is below
// 1e6; inside the sediment loop only every "F 105" iterations.
bool FluxLevelExitDue(double R, int k);

// WaterSolve, after the other updates of an outer iteration: the
// column-level method ("F 36" 50) moves the surface every "F 105"
// iterations.
bool ColumnLevelsAfterOuterIteration();

// True when no update above, nor the wetting and drying of "F 236" 2 or
// more (flow/wet_dry_steps.h), can run under the settings in force: a fixed
// surface ("F 36" 0) without the periodic update of a reference cell.  Only
// then does a water-flow computation leave the cell list as it found it;
// every surface update builds it anew.
bool FlowKeepsTheCells();

}  // namespace telvo

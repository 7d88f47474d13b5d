/*
 * Decides from the settings, the iteration count and the residual whether a driver updates the
 * free surface now. Three of the tests run the update through UpdateFailed, while FluxLevelExitDue
 * and FlowKeepsTheCells only answer. From the updating functions, false means either not due or
 * updated without failure.
 */
#include "flow/surface_calls.h"

#include "flow/iteration_schedule.h"
#include "model/model.h"
#include "surface/column_level_surface.h"
#include "surface/surface.h"

namespace telvo {

namespace {

// Only a failure of this update ends the call; one reported before (a
// refused letter) stays reported.
bool UpdateFailed() {
  // Without this reset, a 1 left from before would look like a failure of surface().
  const int before = ErrorFlag.exchange(0);
  surface();
  const bool failed = ErrorFlag == 1;
  if (before == 1) ErrorFlag = 1;
  if (failed) WaterflowBusy = 0;
  return failed;
}

}  // namespace

bool SurfaceAfterOuterIteration(double R) {
  const int s = SurfaceAlgorithm;
  if (s < 2 || s > 10 || s == 6 || SurfaceAfterConvergence != 1 || Iter == 0 || !MultipleOf(Iter, SurfaceInterval))
    return false;
  // With UpdateResidualLimit 0 neither condition holds for R of 0 or more, so each due iteration
  // counts as a failure.
  if (UpdateResidualLimit > R || (UpdateResidualLimit < 0 && MaxResidual[4] < 0.001)) return UpdateFailed();
  NoSurfaceUpdateFailures += 1;
  return false;
}

bool PeriodicSurfaceUpdate(double R) {
  if (!MultipleOf(Iter, IterLimit2) || RefCell < 1 || !(SurfaceUpdateResidual > R) || SurfaceAlgorithm != 0 ||
      SurfaceAfterConvergence != 1)
    return false;
  return UpdateFailed();
}

bool FastSurfaceAfterOuterIteration(double R) {
  const int s = SurfaceAlgorithm;
  // The negated comparison also turns away an R that is not a number.
  if (!((s >= 2 && s <= 5) || (s >= 7 && s <= 10)) || !(R < 1e6) || SurfaceAfterConvergence != 1) return false;
  if (SedimentMode != 0 && (Iter == 0 || !MultipleOf(Iter, SurfaceInterval))) return false;
  return UpdateFailed();
}

bool FluxLevelExitDue(double R, int k) {
  if (SurfaceAlgorithm != 6 || !(R < 1e6) || SurfaceAfterConvergence != 1 || k != InnerIterMax) return false;
  return SedimentMode == 0 || (Iter != 0 && MultipleOf(Iter, SurfaceInterval));
}

bool FlowKeepsTheCells() {
  // With RefCell 0 the cells stay even if SurfaceAfterConvergence is 1, as PeriodicSurfaceUpdate
  // then refuses.
  return SurfaceAlgorithm == 0 && !(SurfaceAfterConvergence == 1 && RefCell >= 1) && CellActivityMode < 2;
}

bool ColumnLevelsAfterOuterIteration() {
  if (SurfaceAlgorithm != 50 || !MultipleOf(Iter, SurfaceInterval)) return false;
  SurfaceFromColumnLevels();
  if (ErrorFlag != 1) return false;
  WaterflowBusy = 0;
  return true;
}

}  // namespace telvo

/*
 * Brings the flow state back in line with a changed cell list, once per raised flag.
 */
#include "flow/grid_change.h"

#include "discret/inflow_boundary.h"
#include "flow/face_fluxes.h"
#include "flow/initialize_flow.h"
#include "grid/metric.h"
#include "model/model.h"

namespace telvo {

// FaceFluxes must follow InitializeFlow, which zeroes Fflux while ArraysReady is 0.
void FollowGridChange() {
  if (GridChanged != 1) return;
  GridChanged = 0;
  metric();
  InitializeFlow();
  SetInflowBoundary();
  FaceFluxes(SurfStart, SurfEnd);
}

}  // namespace telvo

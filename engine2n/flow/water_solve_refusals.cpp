// Settings the water-flow drivers refuse at the start of a call.
#include "flow/water_solve_refusals.h"

#include "model/boogie.h"
#include "model/model.h"
#include "model/runstate.h"

namespace telvo {

namespace {

// "F 36" 5 and 6 store water over TimeStep x area; in a steady run that term
// is practically 0, the level system is singular and the levels blow up.
bool RefuseSteadyFluxLevels() {
  const int s = SurfaceAlgorithm;
  if ((s != 5 && s != 6) || TimeStep > 1e-8) return false;
  BoogiePrintf("Error: F 36 %d free surface needs a transient computation\n", s);
  SetMessageText("Error: F 36 %d free surface needs a transient computation\n", s);
  ErrorFlag = 1;
  return true;
}

}  // namespace

bool WaterSolveRefused() { return RefuseSteadyFluxLevels(); }

bool WaterSolveFastRefused() { return RefuseSteadyFluxLevels(); }

}  // namespace telvo

// Settings the water-flow drivers refuse at the start of a call.
#include "flow/water_solve_refusals.h"

#include <algorithm>
#include <cmath>

#include "discret/group_discharge.h"
#include "flow/group_mass_sources.h"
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
  SetMessageText("Error: F 36 %d free surface needs a transient computation", s);
  ErrorFlag = 1;
  return true;
}

// Whether the groups' water is the only water that the continuity test sums
// besides the face fluxes, which cancel over the whole grid: no stored
// column water, no outflow cells held out of the balance, one grid of
// ordinary cells, and no cells held dry.
bool OnlyGroupsMoveWater() {
  const bool storage = WaterLevelEquation > 0 && NoColumns > 0;
  const bool heldOutflow = WBedCondition >= 1 && (F234Mode == 1 || F234Mode == 2);
  return !storage && !heldOutflow && NoGridLevels == 0 && NoG25Blocks == 0 && NoNestEntries < 1 &&
         CellActivityMode == 0;
}

// Under a fixed surface the continuity test ("F 36" 0 and "F 85" 0) stops a
// run after its first iteration when the groups bring in other water than
// they take out: nothing else can take the difference.  Said before the
// first iteration, with both totals, so that the user changes every group's
// discharge and not only the inflow's.
bool RefuseUnbalancedGroups(double (*discharge)(int)) {
  if (SurfaceAlgorithm != 0 || NoContinuityStop != 0 || !OnlyGroupsMoveWater()) return false;
  double q[10] = {};
  for (int g = 1; g <= 9; ++g) q[g] = DischargeGroups[g].NoSurfaces > 0 ? discharge(g) : 0.0;
  double in = 0.0, out = 0.0;
  if (!GroupMassTotals(q, in, out)) return false;
  // The continuity test's own tolerance.
  if (!(std::fabs(in - out) > 1e-6 * std::max(in, out))) return false;
  SetMessageText("Error in continuity: inflow %.10g kg/s and outflow %.10g kg/s differ: give every group's discharge",
                 in, out);
  BoogiePrintf("%s\n", GetMessageText().c_str());
  ErrorFlag = 1;
  return true;
}

}  // namespace

bool WaterSolveRefused() { return RefuseSteadyFluxLevels() || RefuseUnbalancedGroups(CurrentGroupDischarge); }

bool WaterSolveFastRefused() { return RefuseSteadyFluxLevels() || RefuseUnbalancedGroups(FastGroupDischarge); }

}  // namespace telvo

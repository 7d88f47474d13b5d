// Settings the water-flow drivers refuse at the start of a call.
#include "flow/water_solve_refusals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "discret/group_discharge.h"
#include "flow/group_mass_sources.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/runstate.h"

namespace telvo {

namespace {

bool RefuseSteadyFluxLevels() {
  const std::string why = SteadyFluxLevelsRefusal();
  if (why.empty()) return false;
  BoogiePrintf("%s\n", why.c_str());
  SetMessageText("%s", why.c_str());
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

// The groups that have a discharge but no face to take it through, as "1 to
// 8" or "2, 5" ("" when none), and their count: the cause of a difference
// that no change of the discharges mends.  In a sediment run the bed has
// risen over their levels.
std::string GroupsWithoutFaces(double (*discharge)(int), int& count) {
  bool closed[11] = {};
  count = 0;
  for (int g = 1; g <= 9; ++g) {
    closed[g] = DischargeGroups[g].NoSurfaces <= 0 && discharge(g) != 0.0;
    count += closed[g];
  }
  std::string list;
  for (int g = 1; g <= 9; ++g) {
    if (!closed[g] || closed[g - 1]) continue;
    int end = g;
    while (closed[end + 1]) ++end;
    char run[32];
    if (end > g)
      std::snprintf(run, sizeof run, "%s%d to %d", list.empty() ? "" : ", ", g, end);
    else
      std::snprintf(run, sizeof run, "%s%d", list.empty() ? "" : ", ", g);
    list += run;
  }
  return list;
}

// Under a fixed surface the continuity test ("F 36" 0 and "F 85" 0) stops a
// run after its first iteration when the groups bring in other water than
// they take out: nothing else can take the difference.  Said before the
// first iteration, with both totals, so that the user changes every group's
// discharge and not only the inflow's.
bool RefuseUnbalancedGroups(double (*discharge)(int)) {
  const std::string why = UnbalancedGroupsRefusal(discharge);
  if (why.empty()) return false;
  SetMessageText("%s", why.c_str());
  BoogiePrintf("%s\n", why.c_str());
  ErrorFlag = 1;
  return true;
}

}  // namespace

std::string UnbalancedGroupsRefusal(double (*discharge)(int)) {
  if (SurfaceAlgorithm != 0 || NoContinuityStop != 0 || !OnlyGroupsMoveWater()) return "";
  double q[10] = {};
  for (int g = 1; g <= 9; ++g) q[g] = DischargeGroups[g].NoSurfaces > 0 ? discharge(g) : 0.0;
  double in = 0.0, out = 0.0;
  if (!GroupMassTotals(q, in, out)) return "";
  // The continuity test's own tolerance.
  if (!(std::fabs(in - out) > 1e-6 * std::max(in, out))) return "";
  int count = 0;
  const std::string closed = GroupsWithoutFaces(discharge, count);
  const char* groups = count > 1 ? "groups" : "group";
  char text[MessageTextSize];
  if (closed.empty())
    std::snprintf(text, sizeof text,
                  "Error in continuity: inflow %.10g kg/s and outflow %.10g kg/s differ: give every group's discharge",
                  in, out);
  else if (SedimentBusyFlag == 1)
    std::snprintf(text, sizeof text,
                  "Error in continuity: inflow %.10g kg/s and outflow %.10g kg/s differ: the bed of sediment step %d "
                  "closed discharge %s %s: check its time step (F 33) and sediment inflow",
                  in, out, Iter, groups, closed.c_str());
  else
    std::snprintf(text, sizeof text,
                  "Error in continuity: inflow %.10g kg/s and outflow %.10g kg/s differ: discharge %s %s %s a "
                  "discharge but no face",
                  in, out, groups, closed.c_str(), count > 1 ? "have" : "has");
  return text;
}

// "F 36" 5 and 6 store water over TimeStep x area; in a steady run that term
// is practically 0, the level system is singular and the levels blow up.
std::string SteadyFluxLevelsRefusal() {
  const int s = SurfaceAlgorithm;
  if ((s != 5 && s != 6) || TimeStep > 1e-8) return "";
  return "Error: F 36 " + std::to_string(s) + " free surface needs a transient computation";
}

bool WaterSolveRefused() { return RefuseSteadyFluxLevels() || RefuseUnbalancedGroups(CurrentGroupDischarge); }

bool WaterSolveFastRefused() { return RefuseSteadyFluxLevels() || RefuseUnbalancedGroups(FastGroupDischarge); }

}  // namespace telvo

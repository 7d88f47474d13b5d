// What the water-flow drivers refuse to compute: a steady run with the
// flux-based level equation, and discharge groups whose inflow and outflow
// differ under a fixed surface.
#pragma once

#include <string>

namespace telvo {

// The settings alone decide the first refusal below: its text ("" when the
// settings pass), asked by the run letters before the first of them runs.
std::string SteadyFluxLevelsRefusal();

// A steady run with "F 36" 5 or 6 writes "Error: F 36 n free surface needs a
// transient computation" to `boogie` and the status text and sets
// `ErrorFlag`; true then, and the driver returns before it touches the
// fields.  Under a fixed surface ("F 36" 0, "F 85" 0), where the groups'
// water is all that enters and leaves, groups whose totals differ by more
// than the continuity test allows are refused the same way with "Error in
// continuity: inflow %.10g kg/s and outflow %.10g kg/s differ: give every
// group's discharge"; when groups with a discharge have no face left, the
// message names them instead (and, in a sediment run, the step whose bed
// change closed them).
bool WaterSolveRefused();
// The text of that refusal of the groups with the discharge of each group
// that `discharge` gives, "" when they pass.  Changes nothing.
std::string UnbalancedGroupsRefusal(double (*discharge)(int));
// The same for the fast driver, with its own rule for the groups'
// discharges.
bool WaterSolveFastRefused();

}  // namespace telvo

// The rules by which the consumers take a discharge group's discharge, and
// the check of the groups that have one but no face to take it.
#pragma once

#include <string>

namespace telvo {

// Q of group g (1..9) in kg/s at `stime`: the record's `Discharge` without
// time-series discharges; with them (`TimeiSedFlag` 1) 1000 times the value
// interpolated in `timei` (the last row held after its time).  A negative
// value stays negative: water leaves through the group (an ebbing tide at an
// inflow boundary), and `RoleOf` then makes an inflow group an outflow group.
double CurrentGroupDischarge(int g);

// The fast driver's rule, for its discharge terms and its pressure-correction
// source alike: a negative series value stands for "no value" and falls back
// to the record's discharge.  The record is already a mass flow (l/s of
// water, kg/s), so it is taken as it stands, not multiplied by 1000 like the
// series' m3/s.
double FastGroupDischarge(int g);

// Which of the two rules above a computation takes.
enum class DischargeRule { Current, Fast };

// The largest discharge (kg/s, as a magnitude) by which group g brings or
// takes water over the run, by `rule`: its record's without time-series
// discharges, else that of every row read from `timei`; 0 where the group
// would take none (a discharge of 0, or one its kind gives no role: an
// `Inflow` other than 0 and 1 with a discharge not below 0).
double GroupDischargeOverRun(int g, DischargeRule rule);

// A group that brings or takes water (above) but lists no face to take it
// through: the run would drop that water without a word, and the flow's
// start values and residual scales would take it for a jet through no area.
// The refusal names each such group with its discharge ("Error: discharge
// group 3 has a discharge of 1000 l/s but no face to take it (it has no
// points): give it faces, or discharge 0"); "" when there is none.  A group
// whose discharge is 0, and one that the mapping of letter Y gave faces from
// its points, pass: the check looks at the lists as they stand.
std::string GroupsWithoutFacesRefusal(DischargeRule rule);

}  // namespace telvo

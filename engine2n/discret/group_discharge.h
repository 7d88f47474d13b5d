// The rules by which the consumers take a discharge group's discharge.
#pragma once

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

}  // namespace telvo

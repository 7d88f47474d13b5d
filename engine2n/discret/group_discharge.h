// The one rule by which every consumer takes a discharge group's discharge.
#pragma once

namespace telvo {

// Q of group g (1..9) in kg/s at `stime`: the record's `Discharge` without
// time-series discharges; with them (`TimeiSedFlag` 1) 1000 times the
// value interpolated in `timei` (the last row held after its time), unless
// that value is negative, which means "no time-series value" and gives the
// record's `Discharge` again.
double CurrentGroupDischarge(int g);

}  // namespace telvo

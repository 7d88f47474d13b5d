// The time step of a sediment loop's step from the `timei` rows.
#pragma once

namespace telvo {

// With per-row time steps (`TimeiStepFlag` 1): `TimeStep` of the first row whose time
// is not before `stime`, the last row after them all.
void TimeStepOfTimeiRow();

}  // namespace telvo

// The default bed change ("F 255" 0): the column bed moves of the step put
// on the grid points, the bed corrections, the slope failure and the sand
// slide on those levels, and the cell list rebuilt at the "F 99" interval.
#pragma once

namespace telvo {

// Reads `BedMove` (left by the bed-layer update) and leaves the new bed in
// `GridZ` and `BedLevelChange`, adding to `BedMoveDefAbs`, `BedMoveDefMove`
// and `SuspChangeDefect`.  False when the rebuild of the cell list failed
// (" Error in grid generation, see boogie ", `ErrorFlag` 1); the caller
// stops as after a flow failure.
bool BedChange0();

}  // namespace telvo

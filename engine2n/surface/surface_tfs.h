// The structured-grid surface update: the surface of one block moved column
// by column from the computed flow, its boundary levels and limiters, the
// copy of a marked block's surface onto the bed of the block below it, and
// the grid update on the new levels.
#pragma once

namespace telvo {

// Moves the surface of block b and rebuilds the grid (unless a transient
// sediment computation leaves that to the next bed change: "F 37" without
// "F 166" 1); `GridChanged` is 1 afterwards.  The mode (0 in every call) has
// no behaviour.  A failed rebuild leaves `ErrorFlag` 1.
void surface_tfs(int mode, int b);

// The steps before the debug result and the grid update: the column pass,
// the friction and `timei` edge levels, the "F 178" limiter.
void TfsMoveSurface(int b);

// The last step, the grid update on the new levels: all cells' fields kept
// as the previous state, the cell list, geometry, fields and face fluxes
// rebuilt with `CinvAp` 0, the coarse levels outside a sediment run, the
// debug result after it; none during a transient sediment computation
// without "F 166" 1.  `GridChanged` = 1 in every case.
void TfsRebuild();

}  // namespace telvo

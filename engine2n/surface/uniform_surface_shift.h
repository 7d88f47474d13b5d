// "F 36" 3: the whole water surface moves up or down with the reference
// level, keeping its shape.
#pragma once

namespace telvo {

// Every grid point of the base-grid blocks of Type 0 moves by `ZRef` minus
// the level of the reference point (iPres, jPres); hydrostatic blocks keep
// theirs and the "G 26" flags are not consulted.  With the "F 1" letter 'E'
// each shift is logged to `boogie-t` (created at the first shift of the run).
void UniformSurfaceShift();

}  // namespace telvo

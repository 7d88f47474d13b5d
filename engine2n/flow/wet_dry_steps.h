// The wetting-and-drying steps of `WaterSolve`: the activity flags of
// "F 236" at the start of an inner iteration, and the structured-grid surface
// update between outer iterations.
#pragma once

#include "model/model.h"

namespace telvo {

// The cells whose velocities the wetting and drying rules hold at 0: the
// cells first..last of the classified block (block 1 for "F 236" 1, the
// marked block 2 for 2 or more) whose activity flag is below 1.  Empty
// (first > last) without the rules or their flags.
struct HeldCells {
  int first = 1, last = 0;
  bool Holds(int c) const { return c >= first && c <= last && Cactive[c] < 1; }
};
HeldCells ActivityHeldCells();

// The flags of block 1 ("F 236" 1), or of the marked extra
// block 2 ("F 236" 2 or more), from the second inner iteration on, and in the
// first inner iteration of the first outer one.
void CellActivityStep(int k);

// The structured-grid surface update of block 1
// ("F 36" 1 or 11 to 39 with the second "K 2" value 1), or of the extra block
// 2 ("F 236" 2 or more); before the first, the warning of a step beyond the
// update's stable step.  True when the driver must return: the grid update
// failed (`ErrorFlag` 1).
bool StructuredSurfaceAfterOuterIteration();

}  // namespace telvo

// The wetting-and-drying steps of `WaterSolve` ("F 236"): the activity flags
// at the start of an inner iteration.
#pragma once

namespace telvo {

// Inner step 4: the flags of block 1 ("F 236" 1), or of the marked extra
// block 2 ("F 236" 2 or more), from the second inner iteration on, and in the
// first inner iteration of the first outer one.
void CellActivityStep(int k);

}  // namespace telvo

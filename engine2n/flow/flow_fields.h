// The flow fields and their copies of the previous time step.
#pragma once

namespace telvo {

// U, V, W, k and epsilon of cells first..last (with `pressure` also P) into
// the previous-step arrays, when those exist.
void KeepFlowFields(int first, int last, bool pressure);

// The fields of cells first..last back from the previous-step arrays.
void RestoreFlowFields(int first, int last);

}  // namespace telvo

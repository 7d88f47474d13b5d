// The wall-clock checkpoints of the water-flow iteration that "F 1" P
// reports: slot 0 at the start of a call, slots 1 to 25 at fixed points of
// every inner iteration.
#pragma once

#include <omp.h>

#include "model/runstate.h"

namespace telvo {

inline void Checkpoint(int slot) { OmpTime[slot] = omp_get_wtime(); }

}  // namespace telvo

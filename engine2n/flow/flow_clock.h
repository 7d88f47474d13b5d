// The wall-clock checkpoints that "F 1" P reports: slot 0 at the start of a
// water-flow call, slots 1 to 25 at fixed points of every inner iteration,
// slots 34 to 52 in a sediment time step.  A slot that the iteration or
// step does not reach keeps 0 and is reported as unset.
#pragma once

#include <omp.h>

#include "model/runstate.h"

namespace telvo {

inline void Checkpoint(int slot) { OmpTime[slot] = omp_get_wtime(); }

// Slot 1 at the start of an inner iteration, the later slots of the
// iteration cleared.
void FirstCheckpoint();

// Slots first..last set to 0, unset.
void ClearClockSlots(int first, int last);

// One line "<head>OpenMP %d = %.16g, %16lf\n" per slot first..last: the
// slot against slot 0 and against the last slot set before it (slot
// first - 1, or slot 0 when that is unset).  A slot left unset prints 0 for
// both, and the next slot counts from the last one set.
void WriteClockLines(const char* head, int first, int last);

}  // namespace telvo

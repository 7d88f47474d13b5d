// The six passes of `SetCellActivity`, each callable on its own so that a
// test can hold the others still.  All take the cell range first..last of
// one block and run serially, in place.
#pragma once

namespace telvo {

// The force that cell P adds to the running force of its column: the
// pressure term of its sloping horizontal pair and the velocity terms.
double ActivityCellForce(int P);

// 1. The running force from each top cell down; each cell's indicator
//    (`Cdebug`) relaxed in time (0.9/0.1) and smoothed along i in place.
void ActivityIndicatorPass(int first, int last);
// 2. Bottom cells 0; above 1.1 near the top of the inactive part +2; below
//    0.9 over an inactive cell -1.  Both thresholds are strict.
void ActivityFlagsFromIndicator(int first, int last);
// 3. Every cell above an active cell is active.
void ActivityUpwardClosure(int first, int last);
// 4. Each column's level relaxes towards the top of its inactive part.
void ActivityRelaxLevels(int first, int last);
// 5. Peaks cut to the higher neighbour, then dips raised to one bottom cell
//    below the lower one; the range's first and last columns stay.
void ActivitySmoothLevels(int first, int last);
// 6. One step towards the class the column level gives.
void ActivityFlagsFromLevels(int first, int last);

}  // namespace telvo

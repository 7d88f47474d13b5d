// The checks made before a computation or a grid writer starts, shared by the
// run letters of "F 2" and the desktop's Compute menu (which asks before it
// starts a worker thread and shows the reason in a box).
#pragma once

#include <string>

namespace telvo {

// "" when the letter may run; otherwise the reason it is refused, one line
// ("No grid: give letter U or Y before W").  The letters that compute on the
// cells or write them (W, S, C, N, I, M, E, F) need a grid with cells, and the
// computations a block; H needs a grid, read or built; C needs a constituent
// ("F 50").  The desktop asks with
// W (Waterflow), S (Sediments) and C (Waterquality).
std::string ComputeRefusal(char letter);

}  // namespace telvo

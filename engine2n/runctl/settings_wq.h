// Settings of the water-quality constituents: the constituent names (the Q
// process records are with the sediment settings).
#pragma once

namespace telvo {

// A name of up to 39 characters and its terminating zero, per constituent.
constexpr int WqNameSize = 40;
inline char WqNames[10][WqNameSize] = {};

}  // namespace telvo

// Test support: the bundled channel rebuilt with its depth-averaged block
// ("F 68" 1, 250 cells after the 2500), measured and given its start values
// and face fluxes; the ranges cover the depth-averaged block.  In a child.
#pragma once

#include <string>

namespace telvo::test {

void DepthAveragedChannel(const std::string& extraControl = "");

// The depth-averaged cell of channel column (i, j), i = 2..51, j = 2..6.
inline int DepthAveragedCell(int i, int j) { return 2500 + 50 * (j - 2) + i - 1; }

}  // namespace telvo::test

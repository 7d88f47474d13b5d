// Test fixture of the bed-level tests: the bundled channel (grid points
// i = 1..51 at x = 2(i - 1), j = 1..6; 250 columns of 2 m x 2 m) with the
// bed-column arrays ("F 90 2"), loaded in a child as letter U loads it, its
// columns numbered and their areas made, block 1 active and every
// `BedLevelChange` 0.
#pragma once

#include <string>

namespace telvo::test {

void LoadBedChannel(const std::string& extra);

// Σ z A_p / 4 over the grid points, A_p the `m_armap` sum of the columns
// around the point.
double BedVolume();

// Inside a child: the grid case's B10 and block 2 north of it, sharing the
// line j = 11 / 12, built with the bed-column arrays and both blocks active;
// every floor at -10, every `BedLevelChange` and `BedMove` 0.
void LoadJoinedBlocks(const std::string& extra);

}  // namespace telvo::test

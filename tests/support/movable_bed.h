// Test support: "M", the movable-bed copy of the bundled channel.  Rule 1
// keeps the bed and still gives ten 0.1 m cells; a sand size (0.2 mm) fed at
// 0.001 by the inflow group, a two-layer bed, twenty 60 s steps of 20 inner
// iterations from a flow near its mean, the "F 1" letter E and no boundary
// bed correction.  The slide case is M with gravel that this flow cannot
// move, no feed, one step, the sand slide of "F 56 50 0.1" and the bed
// raised by 0.6 m at the grid points i >= 27.
#pragma once

#include <string>

namespace telvo::test {

// M's control file with its run letters and the extra lines.
std::string MovableBedControl(const std::string& letters, const std::string& extra = "");

// M (or the slide case) copied into `dir`.
void CopyMovableBed(const std::string& dir, const std::string& letters, const std::string& extra = "");
void CopySlideCase(const std::string& dir, const std::string& letters, const std::string& extra = "");

}  // namespace telvo::test

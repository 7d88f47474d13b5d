// Test support: the bundled channel with a vegetation file, in a child, up to
// the first call of the vegetation source.
#pragma once

#include <string>

namespace telvo::test {

// Loads the channel with "F 115" `mode` and the extra control lines (as run
// letter U does) and writes `vegdata` (none when null).
// False when the channel could not be read.
bool LoadVegetatedChannel(int mode, const std::string& extraControl, const char* vegdata);

// The profile record "<letter> i j" with levels 0.0 0.5 1.0 2.0 and one value at all four.
std::string UniformProfile(char letter, int i, int j, double value);

}  // namespace telvo::test

// Test support of the surface methods: the bundled channel as letters U and
// Y leave it, with the water at rest.
#pragma once

#include <string>

namespace telvo::test {

// In a child: the channel loaded with the cell rule that follows the
// surface ("F 64" 2, "F 87" 0.0), the reference column (26, 4) and the
// `extra` lines, built (letter Y), its geometry and columns made, every
// velocity, pressure and face flux 0, and the whole-grid ranges.
void ChannelAtRest(const std::string& extra);

// The "End of Unstructure" lines in `boogie` so far.
int Rebuilds();

}  // namespace telvo::test

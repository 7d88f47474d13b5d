// The roughness map `bedrough` and its export `bedrough.t`.
#pragma once

namespace telvo {

// Reads `bedrough` into `RoughnessGrid` (a missing file changes nothing).
void ReadBedrough();
// Writes the roughness the bed columns hold to `bedrough.t`.
void WriteBedroughT();

}  // namespace telvo

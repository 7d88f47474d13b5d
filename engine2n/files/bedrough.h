// The roughness map `bedrough` and its export `bedrough.t`.
#pragma once

namespace telvo {

// Reads `bedrough` into `RoughnessGrid` (a missing file changes nothing).
void ReadBedrough();
// True when the bed columns hold a roughness (`Broughness` and `Ccolumn`
// exist): only then has the export anything to write.
bool HasColumnRoughness();
// Writes the roughness the bed columns hold to `bedrough.t` (nothing without
// roughness columns).  False, with "cannot open file 'bedrough.t' " in the
// status text, when it cannot be opened; the desktop shows it and goes on.
bool WriteBedroughT();

}  // namespace telvo

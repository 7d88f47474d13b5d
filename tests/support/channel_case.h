// Test support: the bundled straight channel (examples/channel) loaded in a
// child as run letter U loads it: group 1 (in, 5000 l/s) on the west end,
// group 2 (out) on the east end, 5 columns of 10 cells on each end.
#pragma once

#include <functional>
#include <string>

namespace telvo::test {

// Copies the case into the current folder, reads its control file with the
// extra lines appended, allocates and reads `unstruc`; false when the read
// failed.
bool LoadChannel(const std::string& extraControl = "");
// The channel case's folder in the source tree, with the trailing slash.
std::string ChannelCaseDir();
// The case's control file with its run letters (its whole "F 2" line)
// replaced by `letters` ("UYH" keeps a run to the grid files, without the
// flow).
std::string ChannelControl(const std::string& letters);
// The case's `koordina` with the bed of each point (i, j, x, y, bed) as
// `bed` gives it.
std::string ChannelPointsWithBed(const std::function<double(int, int, double, double, double)>& bed);
// Copies the case into `dir` with its run letters replaced by `letters` and
// `extra` appended to its control file.
void CopyChannel(const std::string& dir, const std::string& letters, const std::string& extra = "");

}  // namespace telvo::test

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
// The case cut to 6 x 2 columns of 2 m (ten layers, the same ends and
// discharge) in `dir`, its grid files built in a child, with the run letters
// and the extra lines as CopyChannel gives them: where the whole channel
// costs too much (the multi-level driver solves every level 300 outer
// iterations per outer iteration of its own, whatever "K 1" gives).
void CopyShortChannel(const std::string& dir, const std::string& letters, const std::string& extra = "");
// Its control file with those run letters (its grid lines: "G 1 8 4 11 1").
std::string CutChannelControl(const std::string& letters);
// The case's `unstruc` with a depth-averaged block (Type 1) after its grid
// that has no cell: letter U keeps a block the file holds, so "F 68" 1 and 3
// find no depth-averaged cell for the grid's columns.
std::string ChannelGridWithEmptyDepthAveragedBlock();

}  // namespace telvo::test

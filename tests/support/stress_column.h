// Test support of the elastic stress tests: "the column", one block of one
// 1 m x 1 m column with ten cells of 1 m (bed 0, top 10 m), on a grid of
// "G 1 4 4 11 1" with "G 3 0 1 2 3 4 5 6 7 8 9 10".
#pragma once

#include <string>

namespace telvo::test {

// The column's control file: its grid lines, "F 248 1", then `extra`.
std::string StressColumnControl(const std::string& extra = "");

// In a child: reads `control`, allocates, and builds the column's cell list
// with its geometry and bed-column numbering, as letter Y would.
void StartStressColumn(const std::string& control);

// Writes the column's `unstruc` and `koordina` (bed 0.0, top 10.0) into
// `dir`, made by the cell-list builder and the grid-file writer in a child.
void WriteStressColumnFiles(const std::string& dir);

}  // namespace telvo::test

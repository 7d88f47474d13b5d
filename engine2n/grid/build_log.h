// The lines the grid builders leave in `boogie` when they refuse or stop.
#pragma once

#include <string>

namespace telvo {

// One or more lines to `boogie`.  Never ends the process: a `boogie` that
// cannot be opened only shows in the status text.
void GridLogLine(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// A builder's refusal: its lines to `boogie` as GridLogLine writes them, and
// its first line, without "Error: ", kept as the reason that letter Y and the
// other callers report.
void GridRefusal(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The reason of the last refusal since ClearGridRefusal ("" when none).
std::string LastGridRefusal();
void ClearGridRefusal();

// The capacity text that a grid read and a build share.
inline constexpr const char* CapacityText = "Unstructured arrays are too small. Increase with the F 65 data set.";

// The capacity line of a builder that ran out of "F 65" room ("Increase
// <how> the F 65 data set.", then the counts after `tabs`, with `cells` as
// the cell count).  Minus the largest of cells, NoSurfaces and NoPoints.
int CapacityStop(int cells, const char* how = "with", const char* tabs = "\t\t\t\t");

}  // namespace telvo

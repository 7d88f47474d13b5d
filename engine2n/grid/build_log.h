// The lines the grid builders leave in `boogie` when they refuse or stop.
#pragma once

namespace telvo {

// One or more lines to `boogie`.  Never ends the process: a `boogie` that
// cannot be opened only shows in the status text.
void GridLogLine(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The capacity line of a builder that ran out of "F 65" room ("Increase
// <how> the F 65 data set.", then the counts after `tabs`, with `cells` as
// the cell count).  Minus the largest of cells, NoSurfaces and NoPoints.
int CapacityStop(int cells, const char* how = "with", const char* tabs = "\t\t\t\t");

}  // namespace telvo

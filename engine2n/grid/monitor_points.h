// Monitoring points of the time-series output: after a build, a point given
// by its grid column gets the cell that lies Level cells above the column's
// bottom cell.
#pragma once

namespace telvo {

void MapMonitorPoints();

}  // namespace telvo

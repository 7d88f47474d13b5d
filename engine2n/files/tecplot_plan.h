// The Tecplot plan file of the result writer ("F 48" 7 and 8): one block as
// an ordered zone of plan points, each with its level, the horizontal
// velocity at the view's level and one column per "G 24" entry.
#pragma once

namespace telvo {

// Writes `tecplot2.dat` (or the next tec2_ name with "P 10" or "P 15").  0, or
// -3 with "cannot open file 'tecplot2.dat' " in the status text and the log.
// Leaves ViewBedLayer and ViewSedimentSize as its last entries set them.
int WriteTecplotPlan();

}  // namespace telvo

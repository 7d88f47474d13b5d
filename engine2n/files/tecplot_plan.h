// The Tecplot plan file of the result writer ("F 48" 7 and 8): one block as
// an ordered zone of plan points, each with its level, the horizontal
// velocity at the view's level and one column per "G 24" entry.
#pragma once

#include "files/vtk_layout.h"

namespace telvo {

// X1, X2 and X3 of a plan point: the mean plan position of its four nodes,
// and the water level at the view's level nk + 1, the bed level at level 1 or
// where its column has no cell, else the centre height of `cell`, the cell
// at the view's level of its column.
void PlanPointPosition(const PlanPoint& p, int cell, double* x);
// The mean water depth of a plan point's four nodes.
double PlanDepth(const PlanPoint& p);

// Writes `tecplot2.dat` (or the next tec2_ name with "P 10" or "P 15").  0, or
// -3 with "cannot open file 'tecplot2.dat' " in the status text and the log.
// Leaves ViewBedLayer and ViewSedimentSize as its last entries set them.
int WriteTecplotPlan();

}  // namespace telvo

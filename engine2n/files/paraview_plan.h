// The result writer's plan VTK file ("F 48" 11): one block on the bed as a
// structured grid, one scalar block per "G 24" entry and the velocity at
// the view's level.
#pragma once

#include "model/model.h"

namespace telvo {

// Writes `ParaView2.vtk` (or the next pav2_ name with "P 10"; "P 15" alone
// does not number it).  0 with "have written ParaView 2D file  " in the
// status text, or -3 with "cannot open file 'ParaView2.vtk' " in the status
// text and the log.  Leaves ViewSedimentSize at the last entry's size.
int WriteParaView2();

// The block the plan shows: with NestedBlockView 1 the last block of nesting
// level 1, otherwise (and when there is none) block 1.
int ParaViewPlanBlock();

// The velocity at level `level` of column (i, j): (0, 0, 0) where the column
// has no cells.  Nothing is written into element 0 of the velocity arrays.
void PlanVelocity(int i, int j, int level, double* u);

}  // namespace telvo

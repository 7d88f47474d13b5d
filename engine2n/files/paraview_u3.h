// The result writer's 3-D VTK file ("F 48" 10): the whole cell list as
// hexahedra, the velocity at every corner point and one scalar block per
// "G 24" entry.
#pragma once

namespace telvo {

// Writes `ParaViewU3.vtk` (or the next paru3_ name with "P 10" or "P 15").
// 0, or -3 with "cannot open file 'ParaViewU3.vtk' " in the status text and
// the log.  Refills the per-point work arrays under PointArraysLock and
// leaves ViewSedimentSize at the last entry's size.
int WriteParaViewU3();

}  // namespace telvo

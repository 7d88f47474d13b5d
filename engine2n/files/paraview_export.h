// The desktop's "Write 3D ParaView.vtk": the current flow at the corner
// points of the whole cell list, as the fixed file `ParaView.vtk`.
#pragma once

namespace telvo {

// Writes `ParaView.vtk`: pressure, eddy viscosity, k, epsilon and velocity.
// False, with "cannot open file 'ParaView.vtk' " in the status text and the
// log, when it cannot be opened; the caller shows it and goes on.  Holds
// PointArraysLock while it writes.
bool ExportParaView3D();

}  // namespace telvo

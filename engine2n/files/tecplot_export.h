// The desktop's "Write 3D Tecplot file" and "Write 2D Tecplot/ParaView": the
// current flow as Tecplot and VTK files for other tools.  Each returns false,
// with "cannot open file '<name>' " in the status text and the log, when a
// file cannot be opened; the desktop shows it and goes on.
#pragma once

namespace telvo {

// Writes `tecplofe.dat`: every corner point of the cell list as a node with
// U, V, W, P, k, epsilon and the view's variable averaged over its cells,
// then the cells as bricks.  Holds PointArraysLock while it writes.
bool ExportTecplot3D();

// Writes the plan of the grid editor's block at the view's level as
// `tecplot2.dat` (eleven fixed columns and the view's variable), then that
// plan (or, with NestedBlockView 1, the last nested block's) as
// `ParaView2D.vtk`.  Leaves ViewSieveFraction at SieveFraction.
bool ExportTecplotParaView2D();

}  // namespace telvo

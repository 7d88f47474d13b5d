// The level computation of "F 36" 5 and 6: one equation per water column, on
// its bottom cell, for a correction of the column's water level, from the
// face mass fluxes of the column.
#pragma once

namespace telvo {

// Every cell: `Caw`, `Cae`, `Cas`, `Can`, `Csource` = 0; a cell with a cell
// below gets `Cap` = 1e20.  A bottom cell: `Cap` = `TimeStep` x its bottom
// face's area, `Csource` = the net horizontal inflow of the column's top cell
// (m3/s), and from the column's summed side fluxes over the side heights:
// an inflow side gives its neighbour the weight |a|, an outflow side adds |a|
// to `Cap`, whichever way the grid runs.  `Cat` and `Cab` are not touched.
void AssembleFluxLevelEquation();

// The method of "F 36" 5 and 6: the equation assembled, solved from 0 by
// `solver` with the current `Equation`, and every grid point of the whole
// structured grid (i, j from 1) with a cell around it moved by the mean
// correction of its (completed) corner cells, without relaxation; the copy
// level follows.
void FluxLevelEquation();

// Its last step alone: the corrections in `Cf` of the bottom cells onto the
// grid points (`Cf`[0] is set to 0 first, for the corners still missing).
void FluxCorrectionsToCorners();

}  // namespace telvo

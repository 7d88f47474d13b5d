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

}  // namespace telvo

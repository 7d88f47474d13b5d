// The first half of the column-level surface method ("F 36" 50): once per
// time step, the volume that each column gains (its net inflow) is added to
// the column's level change `Bwaterlevel`, and the column's bottom cell gets
// a horizontal level stencil whose weights follow the flow.
#pragma once

namespace telvo {

// The weight of the neighbour on one side of a column: x is the mass flux
// into the column through that side (kg/s, positive for inflow), Fr the
// column's Froude number.  An upwind part (the upstream side in
// supercritical flow, the downstream side in subcritical flow) fades out as
// Fr approaches 1 from either side; 5 % of |x| always stays.
double SurfaceFluxBlend(double x, double Fr);

// For every bottom cell of block 1: `Bwaterlevel` of its column += the
// volume that entered the column during `TimeStep` (the sum of `Csource`,
// the net inflow that `pressure_fluxes` has just put there, over the
// column's cells), over the column's area (none for a column whose area is
// not above 0); `Caw`, `Cae`, `Cas`, `Can`, `Cap` of the bottom cell = the
// stencil.  Solves nothing; `Cat`, `Cab`, `Csource` and `Cf` are left
// alone.  Needs the column arrays and `Bwaterlevel`.
void ColumnLevelEquation();

}  // namespace telvo

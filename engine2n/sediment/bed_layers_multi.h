// The bed-layer update of grids built with the multi-connection cell rule
// ("F 137"): the sediment that reaches the bed is taken from the balance of
// the bottom cell's concentration equation.
#pragma once

namespace telvo {

// For every column ColumnStart..ColumnEnd and size: the neighbour
// coefficients times the neighbours' concentrations (the extra neighbours of
// "F 137" included), plus the pick-up `Berosion`, minus `BSizeWork` times
// the bottom cell's own concentration, over the time step, as the column's
// `BedMove` and `SizeBedChangeMass`.  With several sizes the top layers
// follow: two layers ("F 134" 2) as an active layer of nominal `thickness`
// over an inactive one, more as a stack whose top is `Bnolayers`.  A
// negative layer 1 ends the process with -44.
void BedLayersMulti(double thickness);

}  // namespace telvo

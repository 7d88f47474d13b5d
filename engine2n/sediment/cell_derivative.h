// The derivative of a per-cell quantity at one cell, as the elastic stress
// computation takes it: a plain central (or one-sided) difference, not the
// volume integral of `CellGradient`.  Only reads shared arrays, so any number
// of threads may call it at once.
#pragma once

#include "discret/cell_gradient.h"

namespace telvo {

// d(values)/dx (direction 1), d/dy (2) or d/dz (3) at `cell`; 0 for any
// other direction.  Vertically: across the cells above and below, one-sided
// with only one of them, 0 with neither.  Laterally: the differences across
// the cell in i and j spread over its face area components and divided by
// its volume; in a cell with cells above and below, the neighbours are read
// at the cell's own centre elevation, and a missing neighbour is taken from
// the same side of the bottom cell of the cell's column (only when the
// bed-column arrays exist; otherwise it stays missing).
double CellDerivative(CellValues values, int direction, int cell);

}  // namespace telvo

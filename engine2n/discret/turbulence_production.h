// Shear production of turbulent kinetic energy and the k-epsilon source
// terms of the k (5) and epsilon (6) equations.
#pragma once

namespace telvo {

// The production of cell c, integrated over the cell, in the form of "F 272"
// (0 the sum of squares, 1 the square-root form).  0 for a cell with a wall
// face, and for any other form.  A missing neighbour counts as the cell
// itself.  Reads Cgamma: EddyViscosity runs first.
double ShearProduction(int c, int form);

// Assigns Csource and Cap of the cells first..last: the production, then by
// `Equation` the linearised dissipation of k or the source and sink of
// epsilon.  Models 2 to 7 write nothing; under "F 121" the k and epsilon
// equations keep the bare production and the caller's Cap.  Writes only the
// cells of its range, so chunks of one range may run at once.
void TurbulenceProduction(int first, int last);

}  // namespace telvo

// Source of the pressure-correction equation.
#pragma once

namespace telvo {

// `Csource` of CellFirst..CellLast: the net mass flux into each cell, minus
// the water-level storage of "F 271", plus the discharges of the groups;
// with "F 181" and "F 234" 1 also the hydrostatic pressure of outflow cells.
// Runs on the calling thread.
void pressure_fluxes();

}  // namespace telvo

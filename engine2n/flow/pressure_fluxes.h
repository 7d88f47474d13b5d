// Source of the pressure-correction equation.
#pragma once

#include "discret/group_discharge.h"

namespace telvo {

// `Csource` of CellFirst..CellLast: the net mass flux into each cell, minus
// the water-level storage of "F 271", plus the discharges of the groups;
// with "F 181" and "F 234" 1 also the hydrostatic pressure of outflow cells.
// Runs on the calling thread.  The groups' discharges follow `discharge`, the
// rule of the driver's own inflow terms (the fast driver passes its own).
void pressure_fluxes(double (*discharge)(int) = CurrentGroupDischarge);

// `Csource` of every cell: the discharges of the groups alone (kg/s
// into each cell, negative where a group takes water out), by the main
// driver's rule.  The boundary faces of the groups carry no face flux, so
// this is the only place a cell's balance finds that water.
void GroupInflowOfCells();

}  // namespace telvo

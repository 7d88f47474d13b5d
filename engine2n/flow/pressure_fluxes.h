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

}  // namespace telvo

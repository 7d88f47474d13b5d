// The Tecplot finite-element file of the result writer ("F 48" 8 and 9): the
// cell list (or its unnested or nested blocks, "F 268") as bricks, each
// corner point a node with the horizontal velocity and the "G 24" entries
// averaged over the cells around it.
#pragma once

namespace telvo {

// Writes `tecplfe.dat` (or the next tec3_ name with "P 10" or "P 15").  0, or
// -3 with "cannot open file 'tecplfe.dat' " in the status text and the log.
// Refills PointI, PointJ and PointMap under PointArraysLock and leaves
// ViewSedimentSize at the size of the last entry it averaged.
int WriteTecplotFe();

}  // namespace telvo

// After the nine-point level methods: the surface advances into the
// neighbours that have no water column yet.
#pragma once

namespace telvo {

// "F 229" 1: a side of a column whose neighbour is missing and towards which
// the flow runs (within 60 degrees) has its two corners raised towards the
// column's level less a Strickler friction loss over half the cell, in
// proportion to the Courant number.  "F 229" 2: a shallow column (deepest
// corner below "F 94") that carries flow towards increasing i or j between
// two missing neighbours is lifted to 1e-5 m over "F 94".  Other values do
// nothing.  Active blocks only ("G 26" 1), their outermost point lines left.
void WettingFrontLevels();

}  // namespace telvo

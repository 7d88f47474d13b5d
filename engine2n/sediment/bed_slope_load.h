// Bed load pushed sideways by the slope of the bed: source of one grain
// size moved from each bottom cell to the horizontal neighbour across the
// flow on the downslope side, in proportion to the cross slope and inversely
// to the square root of the bed shear over the size's critical shear.
#pragma once

namespace telvo {

// Size s over the columns ColumnStart..ColumnEnd: changes `Csource` with one
// size, `CsourceSize`[s] with several, and nothing else.  A column whose
// layer 0 holds less than one grain of the size gives nothing, nor does a
// bottom cell without turbulence (300 k not above 1e-20).
void BedSlopeLoad(int s);

}  // namespace telvo

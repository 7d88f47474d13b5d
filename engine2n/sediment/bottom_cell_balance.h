// What reaches the bed of a column from the balance of its bottom cell's
// concentration equation, as the bed-layer routines of "F 37" 1 and "F 137"
// read it.
#pragma once

namespace telvo {

// True when the extra neighbour lists of an "F 137" grid are there to add.
bool BottomCellExtraListsReady();

// Size i of n at column c with bottom cell `cell` (kg/s): the neighbour
// coefficients of the last assembled equation times the neighbours'
// concentrations (the top one `Cat` for one size, `CatSize` for several;
// with `extra` also the extra neighbours of "F 137"), plus the pick-up
// `Berosion`, minus `BSizeWork` times the cell's own concentration.  A
// neighbour outside the cell list counts as concentration 0.
double BottomCellBalance(int i, int n, int c, int cell, bool extra);

}  // namespace telvo

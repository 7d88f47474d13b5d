// Couplings of nested blocks prepared by the geometry.
#pragma once

namespace telvo {

// Four donor cells of block 1 beyond each block-boundary face, with the unit
// vectors towards them (or the coupled blocks when the transfer is off).
void FindNestDonors();
// Cnearest: for each cell of a nested block the nearest cell of the grid
// around it.  Expects Cnearest cleared.
void BuildNearestCellMap();

}  // namespace telvo

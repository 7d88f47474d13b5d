// "F 187" 1: the surface levels at the edge of the wet area copied across
// its edge columns from their wet side.
#pragma once

namespace telvo {

// For every point of the active blocks whose stored column C has cells: the
// first case that applies, j direction first, copies the levels of the two
// points on C's wet side to the two on its dry side (north missing and south
// present; north present and south missing; east missing and west present;
// east present and west missing); the copy levels follow.  A column with
// both or neither neighbours of a direction takes the other direction's
// cases; with all four missing nothing changes.
void EdgeCopy();

}  // namespace telvo

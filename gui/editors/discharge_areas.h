// Discharge and surface-source areas in the discharge editor.  A press in
// edit mode 101 finds the boundary side of a top cell nearest to it and adds
// the faces of that grid column (or of a series of columns along the
// boundary) at the group's levels to the current discharge group, with one
// point per column: only the faces the group lacks, and the point only
// where the group has none at that side, so that no face stands twice in
// the list nor after the mapping of the group's points onto the faces.  A
// press in mode 103 adds the nearest top cell to the current surface source
// unless the source holds it.  Each press says in the status line what it
// added, or why nothing.  The Side discharge and Surface source menus set
// these modes, remove areas (Remove last area takes back the whole last
// press) and set the records' values.
//
// Every change of a group or source record holds the one-computation guard
// and is refused while a computation holds it; the press of mode 101 also
// needs a group from 1 to 9.  Appending stops at the tables' room (1,000,000
// faces and 5000 points per group, 100 cells per source) with one warning
// per press.
#pragma once

namespace telvo {

// The boundary side found by a press: a top cell, its side (1 south, 2 east,
// 3 north, 4 west) and the face on it; cell 0 when none lies within reach.
struct BoundarySide {
  int cell = 0, side = 0, face = 0;
};
// The nearest open side of a top cell, by the squared window distance of the
// press (clickX, clickY) to the side's midpoint: below 50 and below every
// earlier side (lower cell first, then south, east, north, west).
BoundarySide FindBoundarySide();

// The presses of modes 101 and 103 (after StorePress).
void DischargeAreaPress();
void SurfaceSourcePress();

}  // namespace telvo

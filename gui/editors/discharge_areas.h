// Discharge areas in the discharge editor.  A press in edit mode 101 finds
// the boundary side of a top cell nearest to it and adds the faces of that
// grid column (or of a series of columns along the
// boundary) at the group's levels to the current discharge group, with one
// point per column: only the faces the group lacks, and the point only
// where the group has none at that side, so that no face stands twice in
// the list nor after the mapping of the group's points onto the faces.
// Each press says in the status line what it added, or why nothing.  The
// surface sources are surface_source_areas.h; what a press added, and its
// removal, discharge_area_records.h; the menus' commands
// discharge_area_commands.cpp.
//
// Every change of a group record holds the one-computation guard and is
// refused while a computation holds it; the press of mode 101 also needs a
// group from 1 to 9.  Appending stops at the tables' room (1,000,000 faces
// and 5000 points per group) with one warning per press.
#pragma once

#include <functional>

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

// The press of mode 101 (after StorePress).
void DischargeAreaPress();

// After the levels of group g changed (Side discharge > Values): its face
// list becomes the faces its points take at the new levels, as the mapping
// of letter Y gives them, so that what this program computes and writes is
// what the engine computes from the files written, and the editor shows it
// at once.  A group without points keeps its list.  Says in the status line
// what the group takes now, where that changed ("group 3 at its levels 1 to
// 11: its 1 point takes 10 faces (4 before)").  The caller holds the guard.
void MapGroupToItsLevels(int g);

// A change of the current group's record (1 to 9), under the guard; false
// when refused.
bool ChangeCurrentGroup(const std::function<void(int group)>& change);

}  // namespace telvo

// The discharge groups follow the cell list: each active group's polyline is
// mapped onto the open faces of the current grid.
#pragma once

namespace telvo {

// Clears `CdischargeGroup`, then for every active group (|Discharge| > 1e-20
// and points) rebuilds its face list, marks the cells behind the faces and
// sums the area; an empty list is logged twice.  Other groups keep their
// list, count and area.  Clears `GridRebuiltFlag` and brings the wall
// classes, group face clearing and face levels of `metric` up to date with
// the new lists.  The point search runs on the calling thread, or in
// "F 206" chunks when "F 269" is not 1; both give the same list.  Ends the
// process (-2) before a group's point or face table would overflow.
void InterpolateBoundary();

// Appends the faces that points firstPoint .. endPoint - 1 of the group name
// (every matched column top down, within the group's levels), marks their
// cells, then sums the group's area and logs the warning when its list is
// empty.
void FindBoundaryFace(int group, int firstPoint, int endPoint);

}  // namespace telvo

// The left mouse button in the editors.  A press acts by the edit mode
// (EditMode): it picks a grid point (0), makes it a NoMovePoint (1), gives a
// corner of a new block (10 to 13), places a water-surface point (30),
// edits the geodata points (20 to 24, geodata.h), adds discharge areas or
// surface-source cells (101, 103, discharge_areas.h, surface_source_areas.h)
// or paints roughness (303, roughness_paint.h).  A mode acts only in the
// editor that draws what it edits (EditorOfMode, view_state.h); elsewhere a press does that view's
// plain action: the GridEditor, and the views that are no editor, pick a
// grid point, the DischargeEditor and the RoughnessEditor do nothing.  In
// the GridEditor a release after a pick drags the picked grid point, with
// the points connected to it, or, in the connect mode, connects it to the
// grid points under the release.
// Presses and releases arrive in client pixels, y downward.  Every press
// says in the status line what it did, and a press repeated at one place
// adds nothing the first one added: no NoMovePoint, block corner, connection
// or surface point twice at a place (a grid point, or within the pick's
// reach of a corner or surface point given).
#pragma once

#include <optional>
#include <string>

#include "gui/draw/painter.h"
#include "gui/shell/router.h"

namespace telvo {

struct WorldPoint {
  double x = 0, y = 0;
};

struct GridIndex {
  int i = 0, j = 0;
  friend bool operator==(const GridIndex&, const GridIndex&) = default;
};

// The start of every press: the drawing area of the client size, and
// clickX, clickY (pixels above the bottom edge).
void StorePress(Point client, Size clientSize);

// The last press in world coordinates, by the mapping of the last plot with
// the grid editor's offsets, in any view.
WorldPoint ClickToWorld();

// The first grid point in scan order (i, then j, from 1) whose window point
// lies within 4 pixels of the press in both directions.
std::optional<GridIndex> FindGridPointAt(Point client);

// The four corners of ViewState.blockCorners outline a block: they run
// counter-clockwise round an area above 0 (four corners never given, all at
// the origin, do not).
bool BlockCornersGiven();

// "(5,3)": a grid point or a grid column as the status line names it.
std::string IndexPairName(int i, int j);

void OnLButtonDown(Point client, Size clientSize);
void OnLButtonUp(Point client, Size clientSize);

}  // namespace telvo

// The grid editor (view type 4): the block grids in plan view with all that
// the mouse edits (new block corners, connected points, NoMovePoints,
// attractions, geodata points, water-surface points) and the captions of the
// edit modes.  Each drawing also fixes the editor's mapping (xMin, yMin,
// pixelScale, drawWidth, drawHeight; grid_editor_window.h), which the mouse
// handlers invert; its texts stand where grid_editor_places.h places them.
#pragma once

#include "gui/draw/painter.h"
#include "gui/plots/grid_editor_window.h"

namespace telvo {

void DrawGridEditor(Painter& painter);

}  // namespace telvo

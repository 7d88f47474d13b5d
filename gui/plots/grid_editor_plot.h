// The grid editor (view type 4): the block grids in plan view with all that
// the mouse edits (new block corners, connected points, NoMovePoints,
// attractions, geodata points, water-surface points) and the captions of the
// edit modes.  Each drawing also fixes the editor's mapping (xMin, yMin,
// pixelScale, drawWidth, drawHeight), which the mouse handlers invert.
// Texts stand on white boxes, so the scale bar takes the first corner where
// it covers no grid point drawn, a surface point's level label the first
// side of its point where it covers none, and the captions the first corner
// free of both (editor_captions.h).
#pragma once

#include <functional>

#include "gui/draw/painter.h"
#include "model/model_blocks.h"

namespace telvo {

// The drawing window chosen from the geodata window, the cells or the
// geodata points: world origin and extent R (metres).
struct EditorWindow {
  double xMin, yMin, extent;
};
EditorWindow GridEditorWindow();

// Every n-th grid column is drawn: n from the cell count, the zoom and the
// number of grid levels, at least 1.
int GridEditorStride();

// A world point (metres) to a window point (Y above the bottom edge) by the
// last mapping, with the grid editor's offsets.
Point EditorWorldToWindow(double x, double y);

// The blocks the editors draw: CurrentBlock alone, or all up to the first
// that is not an ordinary block (Type above 0); none for a CurrentBlock
// beyond the table.
void ForShownBlocks(const std::function<void(const BlockRecord&)>& each);

// True when grid point (i, j) lies inside GridX and GridY.
bool GridPointHeld(int i, int j);
// The window point of a held grid point.
Point GridPointToWindow(int i, int j);

void DrawGridEditor(Painter& painter);

}  // namespace telvo

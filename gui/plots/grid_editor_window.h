// The grid editor's plan mapping: the world window its drawing shows (from
// the geodata window, the cells or the geodata points), the stride of the
// grid columns drawn, world and grid points to window points by the last
// drawing's mapping, and the blocks it shows.  The mouse handlers and the
// other editors share it.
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

// The geodata points held: NoGeodata, at most as many as their arrays hold.
long long GeodataHeld();

}  // namespace telvo

// The roughness editor's commands: the switch to it (RoughnessEditor,
// Ctrl+R), "Set" (the roughness to paint, in the dialog CRough, in cm), and
// the press of edit mode 303, which paints that roughness onto the grid
// column under the cursor or onto the square of columns of the brush.  A
// roughness of 0 (the dialog's first value) removes the columns' own
// roughness: they take the base roughness at the next computation and are
// left out of bedrough.t; "Set" and every press say which it does, and a
// press says how many columns it changed and how many held it already.
//
// The editor needs the column arrays (Broughness): without them the switch
// and "Set" show the warning and the press does nothing.  The switch builds
// the column maps first when the grid has none (NoColumns 0), which is
// refused, like the paint, while a computation runs.
#pragma once

#include "gui/draw/painter.h"

namespace telvo {

// Document command 32948.
void OnRoughnessEditor();
// View command 32949, "Set".
void OnSetRoughness();
// A press of the left button in edit mode 303, client pixels (y downward).
void RoughnessPress(Point client);

}  // namespace telvo

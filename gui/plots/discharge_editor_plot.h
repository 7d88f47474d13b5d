// The discharge editor (view type 5): the grid columns that hold cells, the
// boundary faces of each discharge group (the current group highlighted)
// and the cells of each surface source, in plan view, with the captions of
// the side-discharge and surface-source modes and of a mode armed for
// another editor.  A face or cell that its list holds more than once (a
// file may list it so; a press adds none twice) is marked in orange and
// named in a caption by its grid column.  Each drawing fixes the
// mapping (xMin, yMin, pixelScale, drawWidth, drawHeight) that the presses
// of modes 101 and 103 invert, with the discharge editor's own zoom and
// offsets.
#pragma once

#include "gui/draw/painter.h"

namespace telvo {

// A world point (metres) to a window point (Y above the bottom edge) by the
// last mapping, with the discharge editor's offsets.
Point DischargeEditorToWindow(double x, double y);

void DrawDischargeEditor(Painter& painter);

}  // namespace telvo

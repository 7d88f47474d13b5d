// The roughness editor (view type 9): the grid columns of the blocks in plan
// view, a red cross on every column whose bed roughness (Broughness) is the
// one chosen with "Set" (paintRoughness, within 1 %), the terrain points,
// and the captions of the last painted column, the painted roughness and
// the armed edit mode.
//
// Each drawing fixes the editor's mapping (xMin, yMin, pixelScale,
// drawWidth, drawHeight), which the paint press (roughness_paint.h) inverts.
// Its pens stay 1 pixel wide on the printer.  Without Broughness (no data
// set that makes the column arrays) it draws only the warning text; the
// dialog is shown by the switch, not by a repaint.
#pragma once

#include "gui/draw/painter.h"

namespace telvo {

// "For the Roughness Editor to work, ...": why the editor cannot work.
extern const char* const kRoughnessEditorNeeds;

// A world point to a window point by the editor's last mapping.
Point RoughnessEditorToWindow(double x, double y);

// The column number (Ccolumn) of grid column (i, j)'s bottom cell, 0 when it
// has no cell or its number lies outside 1..NoColumns and Broughness.
int PaintableColumn(int i, int j);

void DrawRoughnessEditor(Painter& painter);

}  // namespace telvo

// The Map (view type 1): the model seen from above.  The plan cells of the
// drawn blocks with their wall and open sides, the view letter at one level
// as coloured contour lines or coloured squares, or the horizontal velocity
// as arrows, with caption, legend and scale bar, and over them the measured
// terrain points and the measured velocities of `verify`.
//
// A plan cell stands for its column: the top cell when StructuredColumns is
// 1, the bottom cell when it is 0 (any other value draws no cells).  The
// drawing reads the cell list and the fields as they are at that moment;
// every number it reads from them is checked before it indexes an array.
// It writes only view state: the mapping of this drawing (pixelScale, xMin,
// yMin, drawWidth, drawHeight, vectorBase), the contour values,
// ViewSieveFraction for 'a' and, for the column letters, ViewLevel 1.
#pragma once

#include "gui/draw/painter.h"

namespace telvo {

void DrawMap(Painter& painter);

// The terrain points (GeodataShown 1) as one line in file order, each piece
// in the colour of its end's level among five bands of the level range; a
// level below -1e6 breaks the line.  The plan plots place the points by
// their own mapping.
void DrawTerrainLine(Painter& p, int penWidth, Point (*toWindow)(double x, double y));

}  // namespace telvo

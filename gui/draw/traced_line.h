// A traced contour line, drawn smooth on the screen and the printer and as
// straight segments in the clipboard picture.
#pragma once

#include <span>

#include "gui/draw/painter.h"

namespace telvo {

// The first b points of a line of n go to the curve: b the largest 3m + 1
// below n, at most 898; the rest follow as a polyline from point b - 1.
int TracedBezierCount(int n);

// The line through window points P[0..n-1] in the pen in force: a Bezier
// chain through P[0..b-1] (straight segments while toClipboard is 1), then a
// polyline over P[b-1..n-1].  Fewer than two points draw nothing.
void DrawTracedLine(Painter& painter, std::span<const Point> points);

}  // namespace telvo

// Velocity arrows: the arrow of a cell in a vector plot and the stroke that
// every arrow of the plots shares.
#pragma once

#include <span>

#include "gui/draw/painter.h"

namespace telvo {

// A line from `tail` to `tip`, on to `barb1`, and a line from `barb2` to
// `tip`, in logical points, with the pen in force.
void StrokeArrow(Painter& painter, Point tail, Point tip, Point barb1, Point barb2);

struct ArrowBarbs {
  Point b1, b2;
};
// The barb points of an arrow from C to T (window points), three-eighths of
// the way back from the tip and an eighth aside, by halvings that round
// toward zero.
ArrowBarbs VectorArrowBarbs(Point C, Point T);

// The arrow of a cell whose four corners are at the given window points and
// whose horizontal velocity is (u, v): from the corners' mean, as long as
// u and v times vectorBase and VectorScale, in the pen in force.
void DrawVectorArrow(Painter& painter, std::span<const Point, 4> corners, double u, double v);

}  // namespace telvo

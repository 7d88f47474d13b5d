/*
 * Draws the velocity arrow of a plot cell: tail at the mean of the corners, tip offset by the
 * scaled velocity, two barbs by integer halving. All of this is worked out in window points; only
 * the finished points go through FromWindow to the shared stroke.
 */
#include "gui/draw/vector_arrow.h"

#include "gui/draw/plot_frame.h"
#include "gui/view/view_state.h"
#include "model/settings_view.h"

namespace telvo {

void StrokeArrow(Painter& painter, Point tail, Point tip, Point barb1, Point barb2) {
  painter.moveTo(tail);
  painter.lineTo(tip);
  painter.lineTo(barb1);
  painter.moveTo(barb2);
  painter.lineTo(tip);
}

ArrowBarbs VectorArrowBarbs(Point C, Point T) {
  // C++ integer division truncates toward zero, as the halvings must.
  const int cx = C.x, cy = C.y, tx = T.x, ty = T.y;
  // For C (0, 0) and T (80, 0) the barbs are (50, -10) and (50, 10).
  return {{(((tx + ty - cy + cx) / 2 + cx) / 2 + tx) / 2, (((ty - tx + cx + cy) / 2 + cy) / 2 + ty) / 2},
          {(((tx - ty + cy + cx) / 2 + cx) / 2 + tx) / 2, (((tx + ty - cx + cy) / 2 + cy) / 2 + ty) / 2}};
}

void DrawVectorArrow(Painter& painter, std::span<const Point, 4> corners, double u, double v) {
  double sx = 0, sy = 0;
  for (Point p : corners) {
    sx += p.x;
    sy += p.y;
  }
  const Point C{TruncInt(sx / 4), TruncInt(sy / 4)};
  const double length = ViewState.vectorBase * VectorScale;
  const Point T{TruncInt(C.x + u * length), TruncInt(C.y + v * length)};
  const ArrowBarbs b = VectorArrowBarbs(C, T);
  StrokeArrow(painter, FromWindow(C), FromWindow(T), FromWindow(b.b1), FromWindow(b.b2));
}

}  // namespace telvo

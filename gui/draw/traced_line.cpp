#include "gui/draw/traced_line.h"

#include <vector>

#include "gui/draw/plot_frame.h"
#include "gui/view/view_state.h"

namespace telvo {

namespace {
// The curve routine of the device takes a bounded number of points.
constexpr int kMaxBezierPoints = 898;
}  // namespace

int TracedBezierCount(int n) {
  if (n < 2) return 0;
  const int b = (n - 2) / 3 * 3 + 1;
  return b < kMaxBezierPoints ? b : kMaxBezierPoints;
}

void DrawTracedLine(Painter& painter, std::span<const Point> points) {
  const int n = static_cast<int>(points.size());
  if (n < 2) return;
  std::vector<Point> logical;
  logical.reserve(points.size());
  for (Point p : points) logical.push_back(FromWindow(p));
  const std::span<const Point> all(logical);
  const int b = TracedBezierCount(n);
  // A curve of one point is no curve.
  if (b > 1) {
    if (ViewModes.toClipboard == 1)
      painter.polyline(all.first(b));
    else
      painter.polyBezier(all.first(b));
  }
  if (n - b > 0) painter.polyline(all.subspan(b - 1));
}

}  // namespace telvo

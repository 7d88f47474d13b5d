#include "gui/draw/scale_bar.h"

#include <cmath>

#include "gui/draw/plot_text.h"

namespace telvo {

double ScaleBarLength(double H, double S) { return WholeBarLength(0.4 * H / S); }

double WholeBarLength(double t) {
  double v = 1;
  for (int step = 0; step < 10; ++step) {
    if (t > 10) {
      t = 0.1 * t;
      v = 10 * v;
    } else if (t < 1) {
      t = 10 * t;
      v = 0.1 * v;
    } else {
      break;
    }
  }
  // The nearest integer, less one when that lies above t.
  double whole = std::nearbyint(t);
  if (whole > t) whole -= 1;
  return whole * v;
}

void DrawScaleBar(Painter& painter, const PlotFrame& frame, double S) {
  DrawScaleBar(painter, frame, S, frame.pen(StdPen::Black));
}

void DrawScaleBar(Painter& painter, const PlotFrame& frame, double S, const Pen& pen, Point shift) {
  const double L = ScaleBarLength(frame.H(), S);
  // A scale of 0 or a drawing without height has no bar to show.
  if (!std::isfinite(L * S)) return;
  const int end = 10 + TruncInt(S * L);
  const auto at = [shift](int x, int y) { return FromWindow({x + shift.x, y + shift.y}); };
  painter.selectPen(pen);
  painter.moveTo(at(10, 35));
  painter.lineTo(at(10, 30));
  painter.lineTo(at(end, 30));
  painter.lineTo(at(end, 35));
  // A bar below 0.1 m keeps its own decimals rather than reading "0.0 m".
  painter.textOut(at(20, 50), FormatTextBuffer(DigitsForLength("%6.1lf m", L).c_str(), L));
}

}  // namespace telvo

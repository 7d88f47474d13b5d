#include "gui/draw/legends.h"

#include <cmath>

#include "gui/draw/contour_classes.h"
#include "gui/draw/plot_text.h"
#include "gui/draw/vector_arrow.h"
#include "gui/view/view_state.h"
#include "model/settings_view.h"

namespace telvo {

std::string LegendValueText(double v) {
  // Six decimals, as far as they fit a legend row: a value from an "L" data
  // set such as 1e300 would otherwise print 300 digits.
  return std::fabs(v) < 1e10 ? FormatTextBuffer("%lf", v) : FormatTextBuffer("%e", v);
}

void DrawContourLegend(Painter& painter, const PlotFrame& frame) {
  if (ViewModes.legendMode == 0) return;
  painter.setTextColor(ColourOf(StdPen::Black));
  painter.textOut(FromWindow({10, 240}), "Legend");
  for (int k = 0; k < NoClasses; ++k) {
    const int cls = NoClasses - 1 - k;
    painter.setTextColor(ClassColour(cls));
    ClassPen(painter, frame, cls);
    painter.moveTo(FromWindow({10, 210 - 15 * k}));
    painter.lineTo(FromWindow({50, 210 - 15 * k}));
    painter.textOut(FromWindow({55, 217 - 15 * k}), LegendValueText(ContourValues[cls]));
  }
}

void DrawVectorLegend(Painter& painter, const PlotFrame& frame) {
  if (ViewModes.legendMode != 1 || !(ViewState.vectorBase > 1e-10)) return;
  painter.selectPen(frame.pen(StdPen::Red));
  painter.setTextColor(ColourOf(StdPen::Red));
  StrokeArrow(painter, FromWindow({10, 150}), FromWindow({70, 150}), FromWindow({50, 140}), FromWindow({50, 160}));
  painter.textOut(FromWindow({10, 180}), ReferenceSpeedText());
}

}  // namespace telvo

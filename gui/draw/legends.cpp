#include "gui/draw/legends.h"

#include <algorithm>
#include <cmath>

#include "gui/draw/contour_classes.h"
#include "gui/draw/plot_text.h"
#include "gui/draw/vector_arrow.h"
#include "gui/view/view_state.h"
#include "model/settings_view.h"

namespace telvo {

namespace {

// A character of the plots' 16-pixel font as the legends count it: a digit
// is 10.2 pixels wide, the point and the blank 5.1, which leaves room after
// a value of six decimals for the wider letters of its unit ('m' and '%'
// are 15.6).  The legends are measured by their characters, the same on
// every device and without a font at hand.
constexpr int kCharWidth = 11;
// Where a legend stands from the drawing's top and right edges.
constexpr int kEdgeMargin = 10;
// The rows of the contour legend: the line, the text beside it.
constexpr int kLineLength = 40, kTextBeside = 45, kRowStep = 15, kFirstRow = 30;
// From the top of "Legend" to the foot of the last row's text.
constexpr int kContourLegendHeight = kFirstRow + 6 * kRowStep + 10;

// The spread of the seven values shown, for the digits of their labels.
double SpreadOf(const double* values) {
  const auto [low, high] = std::minmax_element(values, values + NoClasses);
  return *high - *low;
}

LegendBox BoxAtTheRight(double W, double H, int width, int height) {
  return {TruncInt(W) - kEdgeMargin - width, TruncInt(H) - kEdgeMargin, width, height};
}

}  // namespace

std::string LegendValueText(double v, double spread, const ValueUnit& unit) {
  const double shown = v * unit.factor, spreadShown = spread * unit.factor;
  // Six decimals, as far as they fit a legend row: a value from an "L" data
  // set such as 1e300 would otherwise print 300 digits.
  const std::string format = DigitsForSpread(std::fabs(shown) < 1e10 ? "%lf" : "%e", shown, shown + spreadShown);
  const std::string text = FormatTextBuffer(format.c_str(), shown);
  return unit.word.empty() ? text : text + " " + unit.word;
}

LegendBox ContourLegendBox(double W, double H, const ValueUnit& unit) {
  size_t widest = std::string("Legend").size() * kCharWidth;
  const double* values = ShownContourValues();
  const double spread = SpreadOf(values);
  for (int k = 0; k < NoClasses; ++k)
    widest = std::max(widest, kTextBeside + LegendValueText(values[k], spread, unit).size() * kCharWidth);
  return BoxAtTheRight(W, H, (int)widest, kContourLegendHeight);
}

LegendBox VectorLegendBox(double W, double H, const std::string& label) {
  const int width = std::max<int>(60, (int)label.size() * kCharWidth);
  return BoxAtTheRight(W, H, width, 40);
}

int LegendRoom(int legendWidth) { return legendWidth > 0 ? legendWidth + 2 * kEdgeMargin : 0; }

int ContourLegendWidth(const ValueUnit& unit) {
  return ViewModes.legendMode != 0 ? ContourLegendBox(0, 0, unit).width : 0;
}

int VectorLegendWidth(const std::string& label) {
  return ViewModes.legendMode == 1 ? VectorLegendBox(0, 0, label).width : 0;
}

void DrawContourLegend(Painter& painter, const PlotFrame& frame, const ValueUnit& unit) {
  if (ViewModes.legendMode == 0) return;
  const LegendBox box = ContourLegendBox(frame.W(), frame.H(), unit);
  const double* values = ShownContourValues();
  const double spread = SpreadOf(values);
  painter.setTextColor(ColourOf(StdPen::Black));
  painter.textOut(FromWindow({box.left, box.top}), "Legend");
  for (int k = 0; k < NoClasses; ++k) {
    const int cls = NoClasses - 1 - k, y = box.top - kFirstRow - kRowStep * k;
    painter.setTextColor(ClassColour(cls));
    ClassPen(painter, frame, cls);
    painter.moveTo(FromWindow({box.left, y}));
    painter.lineTo(FromWindow({box.left + kLineLength, y}));
    painter.textOut(FromWindow({box.left + kTextBeside, y + 7}), LegendValueText(values[cls], spread, unit));
  }
}

void StrokeLegendArrow(Painter& painter, const LegendBox& box) {
  const int x = box.left, y = box.top - 30;
  StrokeArrow(painter, FromWindow({x, y}), FromWindow({x + 60, y}), FromWindow({x + 40, y - 10}),
              FromWindow({x + 40, y + 10}));
}

void DrawVectorLegend(Painter& painter, const PlotFrame& frame) {
  if (ViewModes.legendMode != 1 || !(ViewState.vectorBase > 1e-10)) return;
  const std::string label = ReferenceSpeedText();
  const LegendBox box = VectorLegendBox(frame.W(), frame.H(), label);
  painter.selectPen(frame.pen(StdPen::Red));
  painter.setTextColor(ColourOf(StdPen::Red));
  StrokeLegendArrow(painter, box);
  painter.textOut(FromWindow({box.left, box.top}), label);
}

}  // namespace telvo

/*
 * Turns values into classes and pens, and keeps track of which contour values are on show.
 * SetUpContourValues and SpreadSquareValues each fill or choose a set and switch SquaresShown;
 * ShownContourValues and ShownContourCount read that flag, so they follow whichever ran last.
 */
#include "gui/draw/contour_classes.h"

#include <algorithm>
#include <cmath>

#include "gui/view/view_state.h"
#include "model/settings_run.h"
#include "model/settings_view.h"

namespace telvo {

namespace {
constexpr StdPen kClassPens[NoClasses] = {StdPen::Navy,     StdPen::Blue, StdPen::Cyan,   StdPen::Green,
                                          StdPen::LightRed, StdPen::Red,  StdPen::DarkRed};
constexpr int kMaxContourValues = 20;
constexpr double kSpread[NoClasses] = {0.05, 0.2, 0.35, 0.5, 0.65, 0.8, 0.95};
bool SquaresShown = false;

void SpreadOver(double* values, double m, double M) {
  for (int k = 0; k < NoClasses; ++k) values[k] = m + (M - m) * kSpread[k];
}

void SpreadContourValues(double m, double M) {
  SpreadOver(ContourValues, m, M);
  ViewModes.noContourClasses = NoClasses;
}

// Leaving ContourMode 1 brings ContourValues back although the flag stays set.
bool SquaresInUse() { return SquaresShown && ContourMode == 1; }
}  // namespace

Rgb ClassColour(int cls) { return cls >= 0 && cls < NoClasses ? ColourOf(kClassPens[cls]) : Rgb{}; }

void ClassPen(Painter& painter, const PlotFrame& frame, int cls) {
  if (cls < 0 || cls >= NoClasses) return;
  painter.selectPen(frame.pen(kClassPens[cls]));
}

int ValueClass(double v, double m, double M) {
  // From 0 to 10, v = 5 gives 3.25, class 3, and v = 10 gives 6.5, class 6. Truncation goes toward
  // zero, so v = -1 (-0.65) still falls in class 0.
  const double c = std::trunc((v - m) / (M - m) * 6.5);
  // NaN fails both tests.
  if (!(c >= 0 && c < NoClasses)) return -1;
  return static_cast<int>(c);
}

void SelectLinePen(Painter& painter, const PlotFrame& frame, int c) {
  if (ViewModes.noContourClasses >= 8 || ViewModes.blackLines == 1)
    painter.selectPen(frame.pen(StdPen::Black));
  else
    ClassPen(painter, frame, c);
}

void SetUpContourValues(double m, double M) {
  SquaresShown = false;
  // Only the count is set here, 25 becoming 20; the user's values stay untouched.
  if (NoContours > 0) {
    ViewModes.noContourClasses = std::min(NoContours, kMaxContourValues);
  } else if (ViewModes.logContours > 0) {
    constexpr double kLog[10] = {0.00101, 0.003, 0.01, 0.03, 0.1, 0.3, 1, 3, 10, 30};
    std::copy(std::begin(kLog), std::end(kLog), ContourValues);
    // Ten values are copied but seven counted, so those shown end at 1.
    ViewModes.noContourClasses = NoClasses;
  } else {
    SpreadContourValues(m, M);
  }
}

void SpreadSquareValues(double m, double M) {
  SpreadOver(SquareValues, m, M);
  SquaresShown = true;
}

const double* ShownContourValues() { return SquaresInUse() ? SquareValues : ContourValues; }

int ShownContourCount() {
  // At least 1, even when noContourClasses is 0.
  return SquaresInUse() ? NoClasses : std::clamp(ViewModes.noContourClasses, 1, kMaxContourValues);
}

}  // namespace telvo

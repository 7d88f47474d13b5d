// The legends of the plan plots, in window points.
#pragma once

#include <string>

#include "gui/draw/painter.h"
#include "gui/draw/plot_frame.h"

namespace telvo {

// While legendMode is not 0: "Legend" in black at (10, 240), then one row per
// class from dark red at the top to navy, each a line in the class pen and
// the value of ContourValues[class] (LegendValueText) in the class colour.
// Always the first seven values, whatever noContourClasses is.
void DrawContourLegend(Painter& painter, const PlotFrame& frame);

// A legend row's value: "%lf" below 1e10 in size, "%e" from there on.
std::string LegendValueText(double v);

// While legendMode is 1 and a vector plot has set vectorBase (above 1e-10):
// a red arrow 60 pixels long at (10, 150) and the speed it stands for at
// (10, 180).  The caller draws it for vector variables only.
void DrawVectorLegend(Painter& painter, const PlotFrame& frame);

}  // namespace telvo

// The legends of the plots, in window points.  A legend stands in a column
// at the right edge of the drawing, its top 10 pixels below the top edge and
// its right side 10 pixels inside the right edge; the plots that show one fit
// their picture into the width left of that column (LegendRoom), so that the
// legend covers no part of it.
#pragma once

#include <string>

#include "gui/draw/painter.h"
#include "gui/draw/plot_frame.h"

namespace telvo {

// A legend's place: its left x and top y (window points, y above the bottom
// edge), its width and its height in pixels.
struct LegendBox {
  int left = 0, top = 0, width = 0, height = 0;
};

// The contour legend of the first seven values shown (ShownContourValues) in
// a drawing W x H: "Legend", then seven rows as wide as the widest value's
// text.
LegendBox ContourLegendBox(double W, double H);
// The vector legend's arrow and its label in a drawing W x H.
LegendBox VectorLegendBox(double W, double H, const std::string& label);

// The width a plot leaves free at the right for a legend of that width
// (0: none drawn): the legend, the margin to the edge and a gap as wide.
int LegendRoom(int legendWidth);
// The contour legend's width while legendMode is not 0, else 0; the
// vector legend's with that label while legendMode is 1, else 0.
int ContourLegendWidth();
int VectorLegendWidth(const std::string& label);

// While legendMode is not 0: "Legend" in black at the box's top left, then
// one row per class from dark red at the top to navy, each a line 40 pixels
// long in the class pen and, 45 pixels right of the line's start, the value
// of the shown value of the class (LegendValueText with the spread of the
// seven) in the class colour.  Always the first seven values, whatever
// noContourClasses is.
void DrawContourLegend(Painter& painter, const PlotFrame& frame);

// A legend row's value: "%lf" below 1e10 in size, "%e" from there on, with
// the decimals that a spread of the legend's values needs
// (DigitsForSpread).
std::string LegendValueText(double v, double spread = 0);

// While legendMode is 1 and a vector plot has set vectorBase (above 1e-10):
// the speed that an arrow 60 pixels long stands for (ReferenceSpeedText),
// and below it such a red arrow.  The caller draws it for vector variables
// only.
void DrawVectorLegend(Painter& painter, const PlotFrame& frame);
// The arrow of a vector legend in its box, with the pen in force.
void StrokeLegendArrow(Painter& painter, const LegendBox& box);

}  // namespace telvo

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

// The unit a legend prints its values in: the factor from the values held
// (1000 for metres printed in millimetres) and the word after each value
// ("mm", "m/s"; empty: none).  The plots take the unit of their field's
// caption (FieldUnit, gui/plots/field_captions.h), so that legend and
// caption read alike.
struct ValueUnit {
  double factor = 1;
  std::string word;
};

// A legend's place: its left x and top y (window points, y above the bottom
// edge), its width and its height in pixels.
struct LegendBox {
  int left = 0, top = 0, width = 0, height = 0;
};

// The contour legend of the first seven values shown (ShownContourValues) in
// a drawing W x H, in `unit`: "Legend", then seven rows as wide as the
// widest value's text.
LegendBox ContourLegendBox(double W, double H, const ValueUnit& unit);
// The vector legend's arrow and its label in a drawing W x H.
LegendBox VectorLegendBox(double W, double H, const std::string& label);

// The width a plot leaves free at the right for a legend of that width
// (0: none drawn): the legend, the margin to the edge and a gap as wide.
int LegendRoom(int legendWidth);
// The contour legend's width in `unit` while legendMode is not 0, else 0;
// the vector legend's with that label while legendMode is 1, else 0.
int ContourLegendWidth(const ValueUnit& unit);
int VectorLegendWidth(const std::string& label);

// While legendMode is not 0: "Legend" in black at the box's top left, then
// one row per class from dark red at the top to navy, each a line 40 pixels
// long in the class pen and, 45 pixels right of the line's start, the shown
// value of the class in `unit` (LegendValueText with the spread of the
// seven) in the class colour.  Always the first seven values, whatever
// noContourClasses is.
void DrawContourLegend(Painter& painter, const PlotFrame& frame, const ValueUnit& unit);

// A legend row's value v (and the spread of the legend's values) in `unit`:
// v times its factor, "%lf" below 1e10 in size, "%e" from there on, with the
// decimals that the spread needs (DigitsForSpread), then the unit's word
// after a blank.
std::string LegendValueText(double v, double spread = 0, const ValueUnit& unit = {});

// While legendMode is 1 and a vector plot has set vectorBase (above 1e-10):
// the speed that an arrow 60 pixels long stands for (ReferenceSpeedText),
// and below it such a red arrow.  The caller draws it for vector variables
// only.
void DrawVectorLegend(Painter& painter, const PlotFrame& frame);
// The arrow of a vector legend in its box, with the pen in force.
void StrokeLegendArrow(Painter& painter, const LegendBox& box);

}  // namespace telvo

// The seven contour classes (0 the lowest values, navy, to 6, dark red), the
// choice of contour values and the pens of contour lines and classed cells.
#pragma once

#include "gui/draw/painter.h"
#include "gui/draw/plot_frame.h"

namespace telvo {

constexpr int NoClasses = 7;

// The colour of a class 0..6 (as a pen colour and as a legend text colour).
Rgb ClassColour(int cls);

// Selects the pen of a class; a number outside 0..6 selects nothing, so the
// pen in force stays.
void ClassPen(Painter& painter, const PlotFrame& frame, int cls);

// The class of a value among values from m to M: trunc((v - m) / (M - m) *
// 6.5), computed in double; -1 (no class: the pen stays) when that is not a
// finite number in 0..6, as for a constant field (M = m).
int ValueClass(double v, double m, double M);

// The pen of contour value number c (0-based): its class pen while
// noContourClasses is below 8 and blackLines is 0, else black.
void SelectLinePen(Painter& painter, const PlotFrame& frame, int c);

// ContourValues and noContourClasses: the user's values (NoContours above
// 0, at most 20), else the ten logarithmic values with 7 classes
// (logContours above 0), else seven values spread over m..M (at 0.05, 0.2,
// ... 0.95 of the way) with 7 classes.  The values shown are these from now
// on.
void SetUpContourValues(double m, double M);

// The seven values of the Map's squares (Squares/Contour): each block
// spreads them over its own values as it is drawn.  They are kept apart from
// ContourValues, which hold the user's own values ("L" data set, Scale >
// Contour line values) and those of the contour plots: a Squares picture
// leaves those as they were, and the next contour plot draws them.
inline double SquareValues[NoClasses] = {};
// SquareValues spread over m..M as the seven contour values are; the values
// shown are these from now on.
void SpreadSquareValues(double m, double M);

// The values whose classes the last Map or ContourProfile drew, which the
// legend and the Text view show, and how many of them are in use:
// SquareValues (7) after a Squares Map while ContourMode is 1, else
// ContourValues (noContourClasses).
const double* ShownContourValues();
int ShownContourCount();

}  // namespace telvo

// The scale bar of the plan plots.
#pragma once

#include "gui/draw/painter.h"
#include "gui/draw/plot_frame.h"

namespace telvo {

// A length d in metres brought to 1..10 times a power of ten in at most ten
// steps, and its whole multiple of that power taken: the length of a bar.
double WholeBarLength(double d);

// The bar length in metres for S pixels per metre on a drawing H high: about
// 0.4 H in pixels, brought to 1..10 times a power of ten in at most ten
// steps, the multiple taken whole.
double ScaleBarLength(double H, double S);

// With the black pen: a bar of that length from (10, 30), its ends ticked
// down to y 35, and the label "%6.1lf m" (more decimals for a bar below
// 0.1 m) at (20, 50) in the text colour in force.
void DrawScaleBar(Painter& painter, const PlotFrame& frame, double S);
// The same with a pen of the plot's own (one that keeps its width on the
// printer), and moved by `shift` (window pixels, y up) where the plot keeps
// the lower left corner for its own drawing.
void DrawScaleBar(Painter& painter, const PlotFrame& frame, double S, const Pen& pen, Point shift = {0, 0});

}  // namespace telvo

// The plot routine of each view type, and the rule of when a plot may read
// the engine's arrays.
#pragma once

#include "gui/draw/painter.h"

namespace telvo {

using PlotRoutine = void (*)(Painter&);

// The routine of a view type; null for a type without one (it draws nothing).
PlotRoutine PlotOf(int viewType);

// Replaces the routine of a view type 0..9 and returns the earlier one
// (tests wrap a routine to look at the view state while it draws).
PlotRoutine SetPlot(int viewType, PlotRoutine routine);

// The plot of ViewType.  The Text view always draws; the others read the
// cell list and draw only while the engine is ready (EngineReady()),
// otherwise the target stays blank until the next drawing.
void DrawCurrentPlot(Painter& painter);

}  // namespace telvo

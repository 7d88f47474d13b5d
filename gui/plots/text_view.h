// The Text view (view type 3): the run's title, the largest residuals of the
// six flow equations, the engine's stage and status texts, the caption of
// the chosen variable with the contour values in use, the colour key of the
// contour classes and, for velocity vectors, the reference arrow.  It reads
// the engine as it is at the moment of drawing and computes nothing.
#pragma once

#include <optional>
#include <string>

#include "gui/draw/painter.h"

namespace telvo {

// Drawn with the origin at the top-left corner, the same on the screen, the
// printer and the clipboard (PrintHeight does not enter).
void DrawTextView(Painter& painter);

// The caption of the line at y 230 for the view variable, formatted into
// textBuffer; no value for a letter without one.  The contour values are
// shown only where they are the variable's, with the plot and the level or
// line they come from (CurrentContourSource).
std::optional<std::string> TextViewCaption();

}  // namespace telvo

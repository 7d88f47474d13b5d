// Formatted texts of the plots.  Every caption and label is printed into the
// view's textBuffer (200 characters, cut there) before it is drawn.
#pragma once

#include <string>

#include "gui/draw/painter.h"

namespace telvo {

// printf into textBuffer; returns its text.
std::string FormatTextBuffer(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The caption of a plan plot, formatted into textBuffer and drawn at the
// window point (10, 20) in the text colour in force.
void DrawCaption(Painter& painter, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// "%7.4lf m/s": the speed that an arrow 60 pixels long stands for in the
// last vector plot (VectorScale and vectorBase), into textBuffer.
std::string ReferenceSpeedText();

}  // namespace telvo

// Formatted texts of the plots.  Every caption and label is printed into the
// view's textBuffer (200 characters, cut there) before it is drawn.
#pragma once

#include <string>
#include <vector>

#include "gui/draw/painter.h"

namespace telvo {

// printf into textBuffer; returns its text.
std::string FormatTextBuffer(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The caption of a plan plot, formatted into textBuffer and drawn at the
// window point (10, 20) in the text colour in force.
void DrawCaption(Painter& painter, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// A caption's format for numbers as large as `largest`: from 1e7 on, where
// the fixed forms ("%8.2lf") run to a dozen digits and more, each fixed form
// becomes the same width in exponent form ("%8.2e"); otherwise `fmt` as it
// is.
std::string ReadableNumbers(const char* fmt, double largest);

// A format with the digits that the spread of its numbers needs: where the
// least and the greatest value to print (low, high) would look alike, each
// real conversion ("%7.2lf", "%10.3e", "%7.2lg") gets as many more digits
// (and as much more width) as it takes to print a tenth of high - low; a
// conversion that shows that already stays as it is, and so does the whole
// format for a field without spread.  Integers and texts are left alone.
std::string DigitsForSpread(const std::string& fmt, double low, double high);

// A caption's format for the values from low to high: ReadableNumbers over
// the larger of them, then the digits of their spread.
std::string CaptionNumbers(const char* fmt, double low, double high);

// A format that prints `length`, a whole number times a power of ten (a
// scale bar), without rounding it: "%6.1lf" gets the decimals a length
// below 0.1 needs.
std::string DigitsForLength(const char* fmt, double length);

// The lines of `text` broken at blanks so that each fits `width` pixels in
// the plots' font (a word longer than that stands on a line of its own); at
// least one line.
std::vector<std::string> WrapToWidth(const std::string& text, int width);

// "%7.4lf m/s": the speed that an arrow 60 pixels long stands for in the
// last vector plot (VectorScale and vectorBase), into textBuffer.
std::string ReferenceSpeedText();

}  // namespace telvo

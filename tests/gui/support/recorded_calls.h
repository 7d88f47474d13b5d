// Reading what a plot drew into a RecordingPainter: its texts with their
// positions and colours, its lines, and a one-line description of a call for
// failure messages.
#pragma once

#include <string>
#include <vector>

#include "gui/draw/recording_painter.h"

namespace telvo::test {

// The colours the tests look for among the calls.
inline constexpr Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kCyan{0, 255, 255},
    kMagenta{255, 0, 255}, kGrey{128, 128, 128}, kNavy{0, 0, 128}, kDarkRed{128, 0, 0};

// A drawn text at its device point (pixels from the top-left corner).
struct TextAt {
  std::string text;
  Point at;
  Rgb colour;
  friend bool operator==(const TextAt&, const TextAt&) = default;
};
std::vector<TextAt> TextsOf(const std::vector<DrawCall>& calls);

// The first text drawn at a device point, or null.
const TextAt* TextAtPoint(const std::vector<TextAt>& texts, Point at);

// The text drawn at a window point of a drawing h pixels high, or "".
std::string TextAtWindow(const std::vector<DrawCall>& calls, Point window, int h = 600);

// One drawing of a plot into the recording back-end at w x h, outside the
// window.
std::vector<DrawCall> DrawnAt(void (*plot)(Painter&), int w = 800, int h = 600);

// A straight line drawn by LineTo, from and to window points (Y above the
// bottom edge), and the pen it was drawn with.
struct LineSeg {
  Point from, to;
  Pen pen;
  friend bool operator==(const LineSeg&, const LineSeg&) = default;
};
std::vector<LineSeg> WindowLinesOf(const std::vector<DrawCall>& calls);
// The same in device points (the Text view).
std::vector<LineSeg> DeviceLinesOf(const std::vector<DrawCall>& calls);

// An arrow as the plots stroke it: move to the tail, line to the tip, line to
// one barb, move to the other, line back to the tip.  Window points.
struct Arrow {
  Point tail, tip;
  Rgb colour;
};
std::vector<Arrow> ArrowsOf(const std::vector<DrawCall>& calls);

std::string Describe(const DrawCall& call);
std::string Describe(const std::vector<DrawCall>& calls);

}  // namespace telvo::test

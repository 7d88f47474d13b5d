// The drawing area of a plot: its size, its pens and the window origin at
// its bottom-left corner.  Every plot but the Text view begins with one:
//
//   PlotFrame frame(painter);
//   if (frame.Empty()) return;
//   painter.selectPen(frame.pen(StdPen::Black));
//   ...
//
// On the screen the area is the view's client area; while printing
// (PrintHeight above 1) it is PrintHeight high and as much wider as the
// window's shape asks, and the pens thicken with it.  The frame stores the
// size in ViewState (drawWidth, drawHeight) for the mouse handlers and, when
// it goes, selects the pen that was in force before the plot.
#pragma once

#include "gui/draw/painter.h"

namespace telvo {

// The standard pens' colours.
enum class StdPen { Black, Grey, Navy, Blue, Cyan, Green, LightRed, Red, DarkRed };
Rgb ColourOf(StdPen pen);

// A double to an int (a pixel coordinate, a label number), truncated toward
// zero.  Values far outside any device (and NaN, as 0) are held at +-1e9,
// where the conversion is still defined.
int TruncInt(double v);

// A window point (Y above the bottom edge) as the logical point drawn.
inline Point FromWindow(Point window) { return {window.x, -window.y}; }

// The area of the profile plots: on the printer PrintHeight high and a whole
// number of window widths wide, and not stored (no mouse editing reads it).
struct ProfileArea {};

class PlotFrame {
 public:
  explicit PlotFrame(Painter& painter);
  PlotFrame(Painter& painter, ProfileArea);
  ~PlotFrame();
  PlotFrame(const PlotFrame&) = delete;
  PlotFrame& operator=(const PlotFrame&) = delete;

  // A client area without height or width (a minimised window, an empty
  // print rectangle) leaves nothing to draw: the scale would be 0.  Then no
  // state is stored and the origin is not set.
  bool Empty() const { return empty_; }

  double W() const { return W_; }
  double H() const { return H_; }
  int penWidth() const { return w_; }

  // Solid, `penWidth()` wide.
  Pen pen(StdPen colour) const { return {PenStyle::Solid, w_, ColourOf(colour)}; }
  // Black and dotted, 1 wide at any print size.
  Pen dotted() const { return {PenStyle::Dotted, 1, ColourOf(StdPen::Black)}; }

 private:
  bool SetArea(Size client, bool wholeWidths);

  PenRestorer restorer_;
  bool empty_ = true;
  double W_ = 0, H_ = 0;
  int w_ = 1;
};

// A window position before truncation, in pixels.
struct WindowPos {
  double x = 0.0, y = 0.0;
};

// A world point (metres) to a window position by the plan transform of the
// last frame: ViewState's pixelScale, xMin, yMin, mapOffsetX, mapOffsetY,
// drawWidth and drawHeight.  The contour tracer interpolates between these
// untruncated positions.
WindowPos WorldToWindowPos(double x, double y);

// The same position as a window point, truncated toward zero.
Point WorldToWindow(double x, double y);

}  // namespace telvo

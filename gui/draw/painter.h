// The one drawing interface of the plots.  Every plot draws through it, on
// the screen, on the printer, into the clipboard pictures and, in tests, into
// a recording.
//
// Coordinates are logical ints; the device point of a logical point p is
// p - windowOrigin().  The plots of the plan views set the origin to
// (0, -H) and negate y, so that they draw in window points (X right of the
// left edge, Y above the bottom edge); the Text view keeps the origin at the
// top-left corner.  Plots convert doubles with a truncation toward zero
// (TruncInt, plot_frame.h), never with a rounding.
//
// State, as the plots expect of a drawing surface: a current position (moveTo,
// lineTo), a selected pen (black, solid, 1 wide at the start), a text colour
// (black at the start; it stays in force until changed) and a white brush for
// polygons.  Texts are placed by their top-left corner on an opaque white
// background, in one fixed font.
#pragma once

#include <span>
#include <string>

namespace telvo {

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0, height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class PenStyle { Solid, Dotted };

struct Pen {
  PenStyle style = PenStyle::Solid;
  int width = 1;
  Rgb colour;
  friend bool operator==(const Pen&, const Pen&) = default;
};

class Painter {
 public:
  virtual ~Painter() = default;

  // The view window's client size, whatever the target: the printer and the
  // clipboard pictures are drawn for the window the user sees.
  virtual Size clientSize() const = 0;

  virtual void setWindowOrigin(Point origin) = 0;
  virtual Point windowOrigin() const = 0;

  virtual void moveTo(Point p) = 0;
  // A line from the current position to p, which becomes the current one.
  virtual void lineTo(Point p) = 0;
  virtual void polyline(std::span<const Point> points) = 0;
  // A chain of cubic Bezier segments: 3m + 1 points, the first, fourth, ...
  // on the curve, the others control points.  Any other count draws nothing.
  virtual void polyBezier(std::span<const Point> points) = 0;
  // A closed shape in the current pen, filled with the white brush by the
  // odd-even rule.
  virtual void polygon(std::span<const Point> points) = 0;
  // A text whose top-left corner is at p, in the current text colour.
  virtual void textOut(Point p, const std::string& text) = 0;

  // Both return what was in force before.
  virtual Rgb setTextColor(Rgb colour) = 0;
  virtual Pen selectPen(const Pen& pen) = 0;
  virtual Pen currentPen() const = 0;
};

// Keeps the pen that was selected when it was made and selects it again when
// it goes, on every way out of a plot.
class PenRestorer {
 public:
  explicit PenRestorer(Painter& painter) : painter_(painter), saved_(painter.currentPen()) {}
  ~PenRestorer() { painter_.selectPen(saved_); }
  PenRestorer(const PenRestorer&) = delete;
  PenRestorer& operator=(const PenRestorer&) = delete;

 private:
  Painter& painter_;
  Pen saved_;
};

}  // namespace telvo

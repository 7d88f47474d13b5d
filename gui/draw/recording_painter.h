// A painter that logs every call with its logical coordinates, the window
// origin, the pen and the text colour in force, and passes the call on to
// another painter when it has one.  Tests read what a plot drew from the log;
// the view records its drawings through it on request.
#pragma once

#include <string>
#include <vector>

#include "gui/draw/painter.h"

namespace telvo {

enum class DrawOp { WindowOrigin, MoveTo, LineTo, Polyline, PolyBezier, Polygon, Text, TextColor, SelectPen };

struct DrawCall {
  DrawOp op;
  // Logical points: the origin for WindowOrigin, the point for MoveTo, the
  // start and the end for LineTo, every point of the shapes, the top-left
  // corner of a Text.
  std::vector<Point> points;
  std::string text;
  // In force when the call was made (after it, for the calls that set them).
  Point origin;
  Pen pen;
  Rgb textColour;
};

class RecordingPainter : public Painter {
 public:
  // `next`, when given, also draws every call.
  explicit RecordingPainter(Size client, Painter* next = nullptr);

  const std::vector<DrawCall>& Calls() const { return calls_; }

  Size clientSize() const override { return client_; }
  void setWindowOrigin(Point origin) override;
  Point windowOrigin() const override { return origin_; }
  void moveTo(Point p) override;
  void lineTo(Point p) override;
  void polyline(std::span<const Point> points) override;
  void polyBezier(std::span<const Point> points) override;
  void polygon(std::span<const Point> points) override;
  void textOut(Point p, const std::string& text) override;
  Rgb setTextColor(Rgb colour) override;
  Pen selectPen(const Pen& pen) override;
  Pen currentPen() const override { return pen_; }

 private:
  void Log(DrawOp op, std::vector<Point> points, std::string text = {});

  Size client_;
  Painter* next_;
  std::vector<DrawCall> calls_;
  Point origin_, current_;
  Pen pen_;
  Rgb textColour_;
};

// The device point of a call's k-th point: pixels from the top-left corner.
Point DevicePoint(const DrawCall& call, size_t k);
// The same as a window point of the plan plots: X right of the left edge, Y
// above the bottom edge of a drawing whose origin was set to (0, -H).
Point WindowPoint(const DrawCall& call, size_t k);

// The calls of one kind, in order.
std::vector<DrawCall> CallsOf(const std::vector<DrawCall>& calls, DrawOp op);

}  // namespace telvo

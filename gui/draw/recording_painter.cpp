/*
 * Logs drawing calls, each with a snapshot of the origin, pen and text colour, so that an entry
 * can be read without replaying those before it. Setters change the recorder's own state first,
 * then log, then forward to the next painter if there is one. Free functions turn logged points
 * into device or window coordinates and filter the log by kind.
 */
#include "gui/draw/recording_painter.h"

#include <utility>

namespace telvo {

RecordingPainter::RecordingPainter(Size client, Painter* next) : client_(client), next_(next) {
  // Taking over the next painter's origin and pen makes the first entries, and the pen a
  // PenRestorer saves, match what it really has in force.
  if (next_) {
    origin_ = next_->windowOrigin();
    pen_ = next_->currentPen();
  }
}

void RecordingPainter::Log(DrawOp op, std::vector<Point> points, std::string text) {
  calls_.push_back({op, std::move(points), std::move(text), origin_, pen_, textColour_});
}

void RecordingPainter::setWindowOrigin(Point origin) {
  origin_ = origin;
  Log(DrawOp::WindowOrigin, {origin});
  if (next_) next_->setWindowOrigin(origin);
}

void RecordingPainter::moveTo(Point p) {
  current_ = p;
  Log(DrawOp::MoveTo, {p});
  if (next_) next_->moveTo(p);
}

void RecordingPainter::lineTo(Point p) {
  // Logged before current_ moves, because the entry needs the line's start.
  Log(DrawOp::LineTo, {current_, p});
  current_ = p;
  if (next_) next_->lineTo(p);
}

void RecordingPainter::polyline(std::span<const Point> points) {
  Log(DrawOp::Polyline, {points.begin(), points.end()});
  if (next_) next_->polyline(points);
}

void RecordingPainter::polyBezier(std::span<const Point> points) {
  Log(DrawOp::PolyBezier, {points.begin(), points.end()});
  if (next_) next_->polyBezier(points);
}

void RecordingPainter::polygon(std::span<const Point> points) {
  Log(DrawOp::Polygon, {points.begin(), points.end()});
  if (next_) next_->polygon(points);
}

void RecordingPainter::textOut(Point p, const std::string& text) {
  Log(DrawOp::Text, {p}, text);
  if (next_) next_->textOut(p, text);
}

Rgb RecordingPainter::setTextColor(Rgb colour) {
  const Rgb before = textColour_;
  textColour_ = colour;
  Log(DrawOp::TextColor, {});
  if (next_) next_->setTextColor(colour);
  return before;
}

Pen RecordingPainter::selectPen(const Pen& pen) {
  const Pen before = pen_;
  pen_ = pen;
  Log(DrawOp::SelectPen, {});
  if (next_) next_->selectPen(pen);
  return before;
}

Point DevicePoint(const DrawCall& call, size_t k) {
  // at() throws std::out_of_range for a k past the points, so for any k of a TextColor or
  // SelectPen entry, which hold none.
  const Point p = call.points.at(k);
  return {p.x - call.origin.x, p.y - call.origin.y};
}

Point WindowPoint(const DrawCall& call, size_t k) {
  // Device y is y - origin.y and the bottom edge lies at device -origin.y.
  const Point p = call.points.at(k);
  // With origin (0, -300), logical (20, -50) lies at device y 250 and window y 50.
  return {p.x - call.origin.x, -p.y};
}

std::vector<DrawCall> CallsOf(const std::vector<DrawCall>& calls, DrawOp op) {
  std::vector<DrawCall> out;
  for (const DrawCall& c : calls)
    if (c.op == op) out.push_back(c);
  return out;
}

}  // namespace telvo

// The painter layer on a QPainter: the view's window, a QPrinter, a
// QSvgGenerator or a QImage.  Drawn as the plots assume of a device context:
// no antialiasing, flat line ends, 1-wide pens one device pixel wide at any
// scale, one fixed 16-pixel sans font (DejaVu Sans where installed) and texts
// on an opaque white background.
#pragma once

#include <QFont>
#include <QPainter>

#include "gui/draw/painter.h"

namespace telvo {

class QtPainter : public Painter {
 public:
  // `painter` is active on its device; `client` is the view window's client
  // size.
  QtPainter(QPainter& painter, Size client);

  Size clientSize() const override { return client_; }
  void setWindowOrigin(Point origin) override { origin_ = origin; }
  Point windowOrigin() const override { return origin_; }
  void moveTo(Point p) override { current_ = p; }
  void lineTo(Point p) override;
  void polyline(std::span<const Point> points) override;
  void polyBezier(std::span<const Point> points) override;
  void polygon(std::span<const Point> points) override;
  void textOut(Point p, const std::string& text) override;
  Rgb setTextColor(Rgb colour) override;
  Pen selectPen(const Pen& pen) override;
  Pen currentPen() const override { return pen_; }

  // The font of every text.
  static QFont TextFont();

 private:
  QPoint Device(Point p) const { return QPoint(p.x - origin_.x, p.y - origin_.y); }

  QPainter& painter_;
  Size client_;
  Point origin_;
  Point current_;
  Pen pen_;
  Rgb textColour_;
};

}  // namespace telvo

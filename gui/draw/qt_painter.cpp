#include "gui/draw/qt_painter.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <QPolygon>

namespace telvo {

namespace {

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

QPen ToQPen(const Pen& pen) {
  QPen q(ToQColor(pen.colour));
  q.setStyle(pen.style == PenStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
  q.setCapStyle(Qt::FlatCap);
  q.setJoinStyle(Qt::MiterJoin);
  // Width 0 is Qt's cosmetic one-pixel pen; wider pens are in device pixels,
  // as nothing here scales the painter.
  q.setWidth(pen.width > 1 ? pen.width : 0);
  return q;
}

}  // namespace

QtPainter::QtPainter(QPainter& painter, Size client) : painter_(painter), client_(client) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setFont(TextFont());
  painter_.setPen(ToQPen(pen_));
  painter_.setBrush(Qt::white);
  painter_.setBackground(Qt::white);
  painter_.setBackgroundMode(Qt::OpaqueMode);
}

QFont QtPainter::TextFont() {
  QFont font("DejaVu Sans");
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(16);
  return font;
}

void QtPainter::lineTo(Point p) {
  painter_.drawLine(Device(current_), Device(p));
  current_ = p;
}

void QtPainter::polyline(std::span<const Point> points) {
  QPolygon q;
  for (Point p : points) q << Device(p);
  painter_.drawPolyline(q);
}

void QtPainter::polyBezier(std::span<const Point> points) {
  if (points.size() < 4 || (points.size() - 1) % 3 != 0) return;
  QPainterPath path(Device(points[0]));
  for (size_t k = 1; k + 2 < points.size(); k += 3)
    path.cubicTo(Device(points[k]), Device(points[k + 1]), Device(points[k + 2]));
  painter_.strokePath(path, painter_.pen());
}

void QtPainter::polygon(std::span<const Point> points) {
  // The plots' quadrilaterals, a million of them in a large grid, go
  // without a QPolygon: no allocation each.
  constexpr size_t kFew = 8;
  if (points.size() <= kFew) {
    QPoint q[kFew];
    for (size_t k = 0; k < points.size(); ++k) q[k] = Device(points[k]);
    painter_.drawPolygon(q, (int)points.size(), Qt::OddEvenFill);
    return;
  }
  QPolygon q;
  for (Point p : points) q << Device(p);
  painter_.drawPolygon(q, Qt::OddEvenFill);
}

void QtPainter::textOut(Point p, const std::string& text) {
  const QString s = QString::fromLocal8Bit(text.data(), (qsizetype)text.size());
  const QFontMetrics metrics(painter_.font());
  const QPoint at = Device(p);
  // The white box is filled explicitly: not every device honours the opaque
  // background mode for texts.
  painter_.fillRect(QRect(at.x(), at.y(), metrics.horizontalAdvance(s), metrics.height()), Qt::white);
  const QPen pen = painter_.pen();
  painter_.setPen(ToQColor(textColour_));
  painter_.drawText(at.x(), at.y() + metrics.ascent(), s);
  painter_.setPen(pen);
}

Rgb QtPainter::setTextColor(Rgb colour) {
  const Rgb before = textColour_;
  textColour_ = colour;
  return before;
}

Pen QtPainter::selectPen(const Pen& pen) {
  const Pen before = pen_;
  pen_ = pen;
  painter_.setPen(ToQPen(pen));
  return before;
}

}  // namespace telvo

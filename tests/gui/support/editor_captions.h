// The captions of the editors, read from a recorded drawing: the editors
// place their block of captions where it covers no grid point, so the tests
// find a caption by its text and check the block's place against the grid.
#pragma once

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gui/draw/qt_painter.h"
#include "support/recorded_calls.h"

namespace telvo::test {

// A text's box on the device: its top-left corner and its size in the plots'
// font.
struct TextBox {
  std::string text;
  int left, top, right, bottom;
  bool Holds(Point device) const { return device.x >= left && device.x <= right && device.y >= top && device.y <= bottom; }
  bool Meets(const TextBox& b) const { return left < b.right && b.left < right && top < b.bottom && b.top < bottom; }
};

inline TextBox BoxOf(const TextAt& t) {
  const QFontMetrics metrics(QtPainter::TextFont());
  const int w = metrics.horizontalAdvance(QString::fromLocal8Bit(t.text.data(), (qsizetype)t.text.size()));
  return {t.text, t.at.x, t.at.y, t.at.x + w, t.at.y + metrics.height()};
}

// The scale bar's label, "%6.1lf m" (more decimals below 0.1 m): blanks, a
// number with a point, " m".  The GridEditor moves its bar, so the label is
// known by its form; the other plots draw it at window (20, 50).
inline bool IsScaleLabel(const TextAt& t, int /*h*/ = 600) {
  const std::string& s = t.text;
  size_t k = s.find_first_not_of(' ');
  if (k == std::string::npos || s.size() < 3 || s.compare(s.size() - 2, 2, " m") != 0) return false;
  if (s[k] == '-') ++k;
  const std::string number = s.substr(k, s.size() - 2 - k);
  const size_t point = number.find('.');
  return point != std::string::npos && point > 0 && point + 1 < number.size() &&
         number.find_first_not_of("0123456789.") == std::string::npos && number.find('.', point + 1) == std::string::npos;
}

// The scale bar's label of a drawing, or null.
inline const TextAt* ScaleLabelOf(const std::vector<TextAt>& texts) {
  for (const TextAt& t : texts)
    if (IsScaleLabel(t)) return &t;
  return nullptr;
}

// Labels drawn at points by design: the grid-point and edge indexes of the
// legends, the levels of the surface points.
inline bool IsPointLabel(const std::string& text) {
  return (!text.empty() && (text[0] == '(' || text[0] == '[')) ||
         (text.size() > 3 && text[0] == ' ' && text.compare(text.size() - 3, 3, " m ") == 0);
}

// The captions of a drawing h high: every text but the scale bar's label and
// the labels at points.
inline std::vector<TextAt> CaptionsOf(const std::vector<DrawCall>& calls, int h = 600) {
  std::vector<TextAt> out;
  for (const TextAt& t : TextsOf(calls))
    if (!IsScaleLabel(t, h) && !IsPointLabel(t.text)) out.push_back(t);
  return out;
}

// The caption whose text is `text`, or null.
inline const TextAt* CaptionNamed(const std::vector<TextAt>& captions, const std::string& text) {
  for (const TextAt& t : captions)
    if (t.text == text) return &t;
  return nullptr;
}

inline bool Captioned(const std::vector<DrawCall>& calls, const std::string& text) {
  const std::vector<TextAt> captions = CaptionsOf(calls);
  return CaptionNamed(captions, text) != nullptr;
}

// All the captions of a drawing, one per line, for failure messages.
inline std::string CaptionList(const std::vector<DrawCall>& calls) {
  std::string out;
  for (const TextAt& t : CaptionsOf(calls)) out += "\n  \"" + t.text + "\"";
  return out;
}

// The scale bar of a drawing whose bar is `barLength` pixels long: its label
// and the bar, which runs 10 pixels left of the label's left edge and 15 to
// 20 pixels below its top (from window (10, 30) to (10 + barLength, 35) where
// the label stands at (20, 50)); none without a label.
inline std::vector<TextBox> ScaleBarBoxes(const std::vector<DrawCall>& calls, int barLength) {
  const std::vector<TextAt> texts = TextsOf(calls);
  const TextAt* label = ScaleLabelOf(texts);
  if (!label) return {};
  const int x = label->at.x - 10, y = label->at.y + 15;
  return {BoxOf(*label), {"the scale bar", x, y, x + barLength, y + 5}};
}

// What is wrong with the place of the captions of a drawing h high: a
// caption over one of `gridPoints` (window points), two captions over each
// other, a caption over the scale bar (ScaleBarBoxes, when `barLength` is 0
// or more); "" when nothing.
inline std::string CaptionLayoutFault(const std::vector<DrawCall>& calls, const std::vector<Point>& gridPoints,
                                      int barLength, int h = 600) {
  std::vector<TextBox> boxes;
  for (const TextAt& t : CaptionsOf(calls, h)) boxes.push_back(BoxOf(t));
  std::vector<TextBox> bar;
  if (barLength >= 0) bar = ScaleBarBoxes(calls, barLength);
  for (const TextBox& b : boxes) {
    for (Point p : gridPoints)
      if (b.Holds({p.x, h - p.y}))
        return "\"" + b.text + "\" covers the grid point at window (" + std::to_string(p.x) + "," +
               std::to_string(p.y) + ")";
    for (const TextBox& other : boxes)
      if (&other != &b && b.Meets(other)) return "\"" + b.text + "\" overlaps \"" + other.text + "\"";
    for (const TextBox& s : bar)
      if (b.Meets(s)) return "\"" + b.text + "\" overlaps " + (s.text == "the scale bar" ? s.text : "\"" + s.text + "\"");
  }
  return "";
}

// A text's white box and a line drawn meet: a point of the line (every
// quarter pixel, the pen's pixel round it) falls in the box.
inline bool LineMeets(const TextBox& b, Point from, Point to) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  const int steps = 1 + 4 * (int)std::ceil(std::max(std::fabs(dx), std::fabs(dy)));
  for (int k = 0; k <= steps; ++k) {
    const double x = from.x + dx * k / steps, y = from.y + dy * k / steps;
    if (x >= b.left - 1 && x < b.right + 1 && y >= b.top - 1 && y < b.bottom + 1) return true;
  }
  return false;
}

// What covers what in one drawing: "caption \"…\" over label \"[2,1] \"",
// "label \"[1,2] \" over a line"; "" when nothing.
inline std::string Overlaps(const std::vector<DrawCall>& calls) {
  std::vector<TextBox> boxes;
  for (const TextAt& t : TextsOf(calls)) boxes.push_back(BoxOf(t));
  std::vector<std::pair<Point, Point>> lines;
  for (const LineSeg& l : DeviceLinesOf(calls)) lines.push_back({l.from, l.to});
  for (const DrawCall& c : CallsOf(calls, DrawOp::Polygon))
    for (size_t k = 0; k < c.points.size(); ++k)
      lines.push_back({DevicePoint(c, k), DevicePoint(c, (k + 1) % c.points.size())});
  std::string found;
  for (size_t a = 0; a < boxes.size(); ++a) {
    for (size_t b = a + 1; b < boxes.size(); ++b)
      if (boxes[a].Meets(boxes[b])) found += " \"" + boxes[a].text + "\" over \"" + boxes[b].text + "\";";
    for (const auto& [from, to] : lines)
      if (LineMeets(boxes[a], from, to)) {
        found += " \"" + boxes[a].text + "\" over a line;";
        break;
      }
  }
  return found;
}

}  // namespace telvo::test

// The captions of the editors, read from a recorded drawing: the editors
// place their block of captions where it covers no grid point, so the tests
// find a caption by its text and check the block's place against the grid.
#pragma once

#include <QFontMetrics>
#include <QString>
#include <algorithm>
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

// The scale bar's label: the text at window (20, 50) of a drawing h high.
inline bool IsScaleLabel(const TextAt& t, int h) { return t.at == Point{20, h - 50}; }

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

// What is wrong with the place of the captions of a drawing h high: a
// caption over one of `gridPoints` (window points), two captions over each
// other, a caption over the scale bar (its label and the bar from (10, 30)
// to (10 + `barLength`, 35), when `barLength` is 0 or more); "" when nothing.
inline std::string CaptionLayoutFault(const std::vector<DrawCall>& calls, const std::vector<Point>& gridPoints,
                                      int barLength, int h = 600) {
  std::vector<TextBox> boxes;
  for (const TextAt& t : CaptionsOf(calls, h)) boxes.push_back(BoxOf(t));
  std::vector<TextBox> bar;
  if (barLength >= 0) {
    for (const TextAt& t : TextsOf(calls))
      if (IsScaleLabel(t, h)) bar.push_back(BoxOf(t));
    bar.push_back({"the scale bar", 10, h - 35, 10 + barLength, h - 30});
  }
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

}  // namespace telvo::test

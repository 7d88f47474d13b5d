#include "gui/plots/editor_captions.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <climits>

#include "gui/draw/plot_frame.h"
#include "gui/draw/plot_text.h"
#include "gui/draw/qt_painter.h"

namespace telvo {

namespace {

// Room between the block and the drawing's edges, and round what it covers:
// a grid point's marker (the squares of the connections) reaches 3 pixels.
constexpr int kEdge = 6, kMargin = 4;

QString ToQString(const std::string& text) { return QString::fromLocal8Bit(text.data(), (qsizetype)text.size()); }

}  // namespace

int CaptionLineHeight() { return QFontMetrics(QtPainter::TextFont()).height(); }

int CaptionTextWidth(const std::string& text) {
  return QFontMetrics(QtPainter::TextFont()).horizontalAdvance(ToQString(text));
}

WindowRect PlaceCaptionBlock(int width, int height, double W, double H, const PointsToKeepFree& points,
                             const std::vector<WindowRect>& kept) {
  const int w = TruncInt(W), h = TruncInt(H);
  const auto at = [width, height](int left, int bottom) { return WindowRect{left, bottom, left + width, bottom + height}; };
  // Above what is kept free in the lower left corner (the scale bar).
  int aboveKept = kEdge;
  for (const WindowRect& k : kept)
    if (k.Meets(at(kEdge, kEdge))) aboveKept = std::max(aboveKept, k.top + kMargin);
  const WindowRect corners[] = {at(kEdge, kEdge), at(kEdge, aboveKept), at(kEdge, h - kEdge - height),
                                at(w - kEdge - width, h - kEdge - height), at(w - kEdge - width, kEdge)};
  constexpr int n = sizeof corners / sizeof corners[0];
  bool open[n];
  int covered[n] = {};
  for (int c = 0; c < n; ++c)
    open[c] = std::none_of(kept.begin(), kept.end(), [&](const WindowRect& k) { return k.Meets(corners[c]); });
  if (points)
    points([&](Point p) {
      for (int c = 0; c < n; ++c) {
        const WindowRect& r = corners[c];
        covered[c] += open[c] && WindowRect{r.left - kMargin, r.bottom - kMargin, r.right + kMargin, r.top + kMargin}.Holds(p);
      }
    });
  int best = -1;
  for (int c = 0; c < n; ++c)
    if (open[c] && (best < 0 || covered[c] < covered[best])) best = c;
  // A drawing too small for any corner free of what is kept: the upper left.
  return best < 0 ? corners[2] : corners[best];
}

void DrawCaptionBlock(Painter& p, double W, double H, const std::vector<CaptionLine>& lines,
                      const PointsToKeepFree& points, const std::vector<WindowRect>& kept) {
  std::vector<CaptionLine> shown;
  const int room = std::max(TruncInt(W) - 2 * kEdge, 1);
  for (const CaptionLine& line : lines)
    for (const std::string& part : WrapToWidth(line.text, room)) shown.push_back({part, line.colour});
  if (shown.empty()) return;
  int width = 0;
  for (const CaptionLine& line : shown) width = std::max(width, CaptionTextWidth(line.text));
  const int lineHeight = CaptionLineHeight();
  const WindowRect block = PlaceCaptionBlock(width, lineHeight * (int)shown.size(), W, H, points, kept);
  int top = block.top;
  for (const CaptionLine& line : shown) {
    p.setTextColor(line.colour);
    p.textOut(FromWindow({block.left, top}), line.text);
    top -= lineHeight;
  }
}

}  // namespace telvo

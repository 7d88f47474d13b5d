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

CaptionBlock MakeCaptionBlock(double W, const std::vector<CaptionLine>& lines) {
  CaptionBlock block;
  const int room = std::max(TruncInt(W) - 2 * kEdge, 1);
  for (const CaptionLine& line : lines)
    for (const std::string& part : WrapToWidth(line.text, room)) block.lines.push_back({part, line.colour});
  if (block.lines.empty()) return block;
  for (const CaptionLine& line : block.lines) block.width = std::max(block.width, CaptionTextWidth(line.text));
  block.lineHeight = CaptionLineHeight();
  block.height = block.lineHeight * (int)block.lines.size();
  return block;
}

bool SegmentMeets(const WindowRect& r, Point a, Point b) {
  if (r.Holds(a) || r.Holds(b)) return true;
  if (std::max(a.x, b.x) < r.left || std::min(a.x, b.x) > r.right || std::max(a.y, b.y) < r.bottom ||
      std::min(a.y, b.y) > r.top)
    return false;
  // Within the bounding boxes of both: the line meets the rectangle unless
  // all four corners lie strictly on one side of it.
  const auto side = [a, b](long long x, long long y) {
    const long long s = (long long)(b.x - a.x) * (y - a.y) - (long long)(b.y - a.y) * (x - a.x);
    return s > 0 ? 1 : s < 0 ? -1 : 0;
  };
  const int s[4] = {side(r.left, r.bottom), side(r.right, r.bottom), side(r.right, r.top), side(r.left, r.top)};
  return !((s[0] > 0 && s[1] > 0 && s[2] > 0 && s[3] > 0) || (s[0] < 0 && s[1] < 0 && s[2] < 0 && s[3] < 0));
}

CaptionPlacement::CaptionPlacement(int width, int height, double W, double H, const std::vector<WindowRect>& kept) {
  const int w = TruncInt(W), h = TruncInt(H);
  const auto at = [width, height](int left, int bottom) { return WindowRect{left, bottom, left + width, bottom + height}; };
  // Above what is kept free in the lower left corner (the scale bar).
  int aboveKept = kEdge;
  for (const WindowRect& k : kept)
    if (k.Meets(at(kEdge, kEdge))) aboveKept = std::max(aboveKept, k.top + kMargin);
  const WindowRect corners[kCorners] = {at(kEdge, kEdge), at(kEdge, aboveKept), at(kEdge, h - kEdge - height),
                                        at(w - kEdge - width, h - kEdge - height), at(w - kEdge - width, kEdge)};
  // The bands: a point right of every corner on the left and left of every
  // corner on the right, or above every lower corner and below every upper
  // one, meets none.
  for (int c = 0; c < kCorners; ++c) {
    corners_[c] = corners[c];
    const WindowRect& r = corners[c];
    reach_[c] = {r.left - kMargin, r.bottom - kMargin, r.right + kMargin, r.top + kMargin};
    open_[c] = std::none_of(kept.begin(), kept.end(), [&](const WindowRect& k) { return k.Meets(r); });
  }
  // Corners 0 to 2 stand at the left edge, 3 and 4 at the right; 0, 1 and 4
  // at the bottom, 2 and 3 at the top.  A band is empty (no point skipped)
  // where the corners of both sides overlap.
  int leftEnd = INT_MIN, rightStart = INT_MAX, bottomEnd = INT_MIN, topStart = INT_MAX;
  for (int c : {0, 1, 2}) leftEnd = std::max(leftEnd, reach_[c].right);
  for (int c : {3, 4}) rightStart = std::min(rightStart, reach_[c].left);
  for (int c : {0, 1, 4}) bottomEnd = std::max(bottomEnd, reach_[c].top);
  for (int c : {2, 3}) topStart = std::min(topStart, reach_[c].bottom);
  if (leftEnd < rightStart) {
    leftBand_ = leftEnd;
    rightBand_ = rightStart;
  }
  if (bottomEnd < topStart) {
    bottomBand_ = bottomEnd;
    topBand_ = topStart;
  }
}

WindowRect CaptionPlacement::Best() const {
  int best = -1;
  for (int c = 0; c < kCorners; ++c)
    if (open_[c] && (best < 0 || covered_[c] < covered_[best])) best = c;
  // A drawing too small for any corner free of what is kept: the upper left.
  return best < 0 ? corners_[2] : corners_[best];
}

void DrawCaptionBlock(Painter& p, const CaptionBlock& block, const WindowRect& at) {
  int top = at.top;
  for (const CaptionLine& line : block.lines) {
    p.setTextColor(line.colour);
    p.textOut(FromWindow({at.left, top}), line.text);
    top -= block.lineHeight;
  }
}

WindowRect PlaceCaptionBlock(int width, int height, double W, double H, const PointsToKeepFree& points,
                             const std::vector<WindowRect>& kept) {
  CaptionPlacement placement(width, height, W, H, kept);
  if (points) points([&placement](Point p) { placement.Cover(p); });
  return placement.Best();
}

void DrawCaptionBlock(Painter& p, double W, double H, const std::vector<CaptionLine>& lines,
                      const PointsToKeepFree& points, const std::vector<WindowRect>& kept) {
  const CaptionBlock block = MakeCaptionBlock(W, lines);
  if (block.Empty()) return;
  DrawCaptionBlock(p, block, PlaceCaptionBlock(block.width, block.height, W, H, points, kept));
}

}  // namespace telvo

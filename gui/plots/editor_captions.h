// The captions of the three editors (the edit modes, "Hit i j", the counts
// of the modes, the discharge editor's group and source lines) stand
// together, one line under the other, in one block.  Every text is drawn on
// a white box, so a caption over the grid would hide the grid points under
// it: the block goes to the first corner of the drawing where it covers no
// grid point and meets nothing kept free (the scale bar), so that the lines
// overlap neither each other nor the bar.
//
// A plot that walks its grid points anyway hands each to a CaptionPlacement
// as it draws it (Cover), and draws the block at Best() at its end; the
// others hand DrawCaptionBlock a walk of their points.
#pragma once

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "gui/draw/painter.h"

namespace telvo {

struct CaptionLine {
  std::string text;
  Rgb colour;
};

// A rectangle of window points (Y above the bottom edge), edges included.
struct WindowRect {
  int left = 0, bottom = 0, right = 0, top = 0;
  bool Holds(Point p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
  bool Meets(const WindowRect& r) const {
    return left <= r.right && r.left <= right && bottom <= r.top && r.bottom <= top;
  }
};

// The height of a caption line and the width of a text, in the plots' font.
int CaptionLineHeight();
int CaptionTextWidth(const std::string& text);

// The lines wrapped to a drawing W wide, each in its colour, and the size of
// their block in pixels; no lines, no block.
struct CaptionBlock {
  std::vector<CaptionLine> lines;
  int width = 0, height = 0, lineHeight = 0;
  bool Empty() const { return lines.empty(); }
};
CaptionBlock MakeCaptionBlock(double W, const std::vector<CaptionLine>& lines);

// Whether the segment from a to b meets the rectangle.
bool SegmentMeets(const WindowRect& r, Point a, Point b);

// Where a block `width` by `height` pixels stands in a drawing W by H: of the
// corners lower left, lower left above what `kept` holds there, upper left,
// upper right and lower right, the first that meets nothing of `kept` and
// covers none of the points, lines and boxes covered; where every corner
// covers some, the one that covers the fewest (the first of them).  A line
// between two points far apart (a coarse grid's side) crosses a corner with
// neither end in it: the plots that draw such lines hand them over too, and
// the white boxes of their labels.
class CaptionPlacement {
 public:
  CaptionPlacement(int width, int height, double W, double H, const std::vector<WindowRect>& kept = {});

  // A point the block must not cover; each point once.
  void Cover(Point p) {
    // The corners lie at the drawing's edges: a point between their bands
    // meets none of them.
    if ((p.x > leftBand_ && p.x < rightBand_) || (p.y > bottomBand_ && p.y < topBand_)) return;
    for (int c = 0; c < kCorners; ++c) covered_[c] += open_[c] && reach_[c].Holds(p);
  }

  // A line drawn, and a label's box, that the block must not cover.
  void CoverSegment(Point a, Point b) {
    // Both ends between the bands of one direction: the line meets no corner.
    if ((a.x > leftBand_ && a.x < rightBand_ && b.x > leftBand_ && b.x < rightBand_) ||
        (a.y > bottomBand_ && a.y < topBand_ && b.y > bottomBand_ && b.y < topBand_))
      return;
    for (int c = 0; c < kCorners; ++c) covered_[c] += open_[c] && SegmentMeets(reach_[c], a, b);
  }
  void CoverBox(const WindowRect& box) {
    for (int c = 0; c < kCorners; ++c) covered_[c] += open_[c] && reach_[c].Meets(box);
  }

  WindowRect Best() const;

 private:
  static constexpr int kCorners = 5;
  WindowRect corners_[kCorners];
  // Each corner with the margin kept round what it covers.
  WindowRect reach_[kCorners];
  bool open_[kCorners] = {};
  int covered_[kCorners] = {};
  // Empty bands (INT_MAX to INT_MIN) skip no point.
  int leftBand_ = INT_MAX, rightBand_ = INT_MIN, bottomBand_ = INT_MAX, topBand_ = INT_MIN;
};

// The lines of `block`, top down from the top left corner of `at`; the
// texts set the text colour as they need it.
void DrawCaptionBlock(Painter& p, const CaptionBlock& block, const WindowRect& at);

// The points a block must not cover: `each` calls its visitor with every
// one of them (window points).
using PointsToKeepFree = std::function<void(const std::function<void(Point)>& visit)>;

// The block placed by PlaceCaptionBlock's rule over what `points` visits.
WindowRect PlaceCaptionBlock(int width, int height, double W, double H, const PointsToKeepFree& points,
                             const std::vector<WindowRect>& kept);

// The lines wrapped to the drawing's width and drawn where PlaceCaptionBlock
// puts them.
void DrawCaptionBlock(Painter& p, double W, double H, const std::vector<CaptionLine>& lines,
                      const PointsToKeepFree& points, const std::vector<WindowRect>& kept = {});

}  // namespace telvo

// The captions of the three editors (the edit modes, "Hit i j", the counts
// of the modes, the discharge editor's group and source lines) stand
// together, one line under the other, in one block.  Every text is drawn on
// a white box, so a caption over the grid would hide the grid points under
// it: the block goes to the first corner of the drawing where it covers no
// grid point and meets nothing kept free (the scale bar), so that the lines
// overlap neither each other nor the bar.
#pragma once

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

// The points a block must not cover: `each` calls its visitor with every
// one of them (window points).
using PointsToKeepFree = std::function<void(const std::function<void(Point)>& visit)>;

// Where a block `width` by `height` pixels stands in a drawing W by H: of the
// corners lower left, lower left above what `kept` holds there, upper left,
// upper right and lower right, the first that meets nothing of `kept` and
// covers none of the points; where every corner covers some, the one that
// covers the fewest (the first of them).
WindowRect PlaceCaptionBlock(int width, int height, double W, double H, const PointsToKeepFree& points,
                             const std::vector<WindowRect>& kept);

// The lines wrapped to the drawing's width, each in its colour, placed as
// PlaceCaptionBlock says; the texts set the text colour as they need it.
void DrawCaptionBlock(Painter& p, double W, double H, const std::vector<CaptionLine>& lines,
                      const PointsToKeepFree& points, const std::vector<WindowRect>& kept = {});

}  // namespace telvo

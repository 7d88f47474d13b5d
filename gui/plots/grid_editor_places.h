// Where the grid editor's texts stand.  Texts stand on white boxes, so the
// grid points' indexes take the first quarter round their point that cuts
// no grid line, the scale bar the first corner where it covers no grid point
// drawn, a surface point's level label the first side of its point where it
// covers none, and the captions the first corner free of both
// (editor_captions.h).
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gui/draw/painter.h"
#include "gui/draw/plot_frame.h"
#include "gui/plots/editor_captions.h"

namespace telvo {

// How far round a grid point its marker reaches (the connections' squares).
constexpr int kMarkerReach = 3;

// A grid point's index of Legend's first mode, "(5,3)", and its box.
struct PointLabel {
  std::string text;
  WindowRect box;
};

// Every fifth grid point (tenth, twentieth in a larger grid) is labelled
// beside it, in the first quarter round it (right below, right above, left
// above, left below) that lies in the drawing and whose white box cuts none
// of the grid lines round the point; where each would, the first in the
// drawing.
std::vector<PointLabel> PlaceGridPointIndexes(int W, int H);

// The scale bar, the captions and the levels of the surface points keep off
// the labels: the corners, the middles of the sides and the centre of each
// box are kept free as the grid points are, before the surface points, which
// `points` holds from `surfaceFirst` on.
void KeepLabelsFree(std::vector<Point>& points, size_t& surfaceFirst, const std::vector<PointLabel>& labels);

// How many of `points` a box covers, with the reach of a point's marker (the
// connections' squares reach 3 pixels) round it; `skip` is not counted.
int Covered(const WindowRect& box, const std::vector<Point>& points, size_t skip = SIZE_MAX);

// The top-left corner of a surface point's level label, w by h pixels,
// beside the point at window point c: where the plot has always put it
// (right of the point, reaching down), else above it on the right or left,
// below it, or left of it, the first that covers no point of `points` but
// its own (index `self`) and stays in the window; else the one that covers
// the fewest.
Point LevelLabelCorner(Point c, int w, int h, const std::vector<Point>& points, size_t self, int W, int H);

// The captions' block as DrawCaptionBlock lays it out (the lines wrapped to
// the drawing's width less its 6-pixel edges), placed with no scale bar:
// where the captions would stand; none without captions.
std::optional<WindowRect> CaptionBlockPlace(const std::vector<CaptionLine>& lines, const PlotFrame& frame,
                                            const PointsToKeepFree& points);

// The scale bar's place: how far it is moved from the lower left corner,
// where the bar runs from (10, 30) and its label stands at (20, 50), and
// what the captions keep free of it.
struct ScaleBarPlace {
  Point shift;
  WindowRect kept;
};

// The bar takes the first corner (lower left, upper left, upper right,
// lower right) where it and its label cover no point drawn and leave the
// captions' corner to them, or under the captions where they stand in an
// upper corner; else the first that covers no point (the captions then move
// on); else the one that covers the fewest.  In the lower left the captions
// stand above the bar.  What the captions keep free reaches from the bar to
// the window's edges beside it, but under the captions.
ScaleBarPlace PlaceScaleBar(const PlotFrame& frame, const std::vector<Point>& points,
                            const std::optional<WindowRect>& captions);

}  // namespace telvo

/*
 * Chooses where the grid editor's texts stand, so that their white boxes hide as little as
 * possible of what is drawn. Everything is reckoned in window pixels with Y rising from the bottom
 * edge, by the mapping held in ViewState, which must therefore be set first. The index labels are
 * placed against the grid lines alone; their boxes then join the list of points to keep free,
 * against which the level labels, the captions and the scale bar are tried. Each search takes the
 * first candidate that fits and falls back on a lesser one.
 */
#include "gui/plots/grid_editor_places.h"

#include <algorithm>
#include <cmath>

#include "gui/draw/plot_text.h"
#include "gui/draw/scale_bar.h"
#include "gui/plots/grid_editor_window.h"
#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo {

namespace {

// Whether a box meets one of the grid lines between grid point (i, j) and
// its neighbours, or between the neighbours themselves: the sides of the
// four columns round the point.
bool MeetsLinesRound(const WindowRect& box, int i, int j) {
  // Each line is tested once, from its lower-numbered end: the nine points give six lines in each
  // direction. Points outside the arrays are passed over, so a point on the grid's rim has fewer
  // lines to meet.
  for (int a = i - 1; a <= i + 1; ++a)
    for (int b = j - 1; b <= j + 1; ++b) {
      if (!GridPointHeld(a, b)) continue;
      const Point p = GridPointToWindow(a, b);
      if (a + 1 <= i + 1 && GridPointHeld(a + 1, b) && SegmentMeets(box, p, GridPointToWindow(a + 1, b))) return true;
      if (b + 1 <= j + 1 && GridPointHeld(a, b + 1) && SegmentMeets(box, p, GridPointToWindow(a, b + 1))) return true;
    }
  return false;
}

}  // namespace

std::vector<PointLabel> PlaceGridPointIndexes(int W, int H) {
  std::vector<PointLabel> labels;
  if (ViewModes.legendMode != 1) return labels;
  const int step = NoGridLinesI > 200 ? 20 : NoGridLinesI > 100 ? 10 : 5;
  const int h = CaptionLineHeight();
  for (int i = 1; i <= NoGridLinesI; i += step)
    for (int j = 1; j <= NoGridLinesJ; j += step) {
      if (!GridPointHeld(i, j)) continue;
      const Point c = GridPointToWindow(i, j);
      std::string text = FormatTextBuffer("(%d,%d)", i, j);
      const int w = CaptionTextWidth(text), gap = kMarkerReach;
      const WindowRect quarters[4] = {{c.x + gap, c.y - gap - h, c.x + gap + w, c.y - gap},
                                      {c.x + gap, c.y + gap, c.x + gap + w, c.y + gap + h},
                                      {c.x - gap - w, c.y + gap, c.x - gap, c.y + gap + h},
                                      {c.x - gap - w, c.y - gap - h, c.x - gap, c.y - gap}};
      // Both pointers look into quarters, which lasts for this grid point only; the chosen box is
      // copied into the label before the next one.
      const WindowRect* chosen = nullptr;
      const WindowRect* shown = nullptr;
      for (const WindowRect& q : quarters) {
        if (q.left < 0 || q.bottom < 0 || q.right > W || q.top > H) continue;
        if (!shown) shown = &q;
        if (!MeetsLinesRound(q, i, j)) {
          chosen = &q;
          break;
        }
      }
      // With every quarter partly outside the drawing the label still goes right below the point,
      // so it may be cut off at the edge.
      if (!chosen) chosen = shown ? shown : &quarters[0];
      labels.push_back({std::move(text), *chosen});
    }
  return labels;
}

void KeepLabelsFree(std::vector<Point>& points, size_t& surfaceFirst, const std::vector<PointLabel>& labels) {
  std::vector<Point> kept;
  for (const PointLabel& l : labels) {
    const WindowRect& r = l.box;
    // Covered looks at points and not at boxes, so nine points stand for each label; a text that
    // overlaps the box without coming near one of them is not noticed.
    const int mx = (r.left + r.right) / 2, my = (r.bottom + r.top) / 2;
    for (const Point& q : {Point{r.left, r.bottom}, Point{mx, r.bottom}, Point{r.right, r.bottom}, Point{r.left, my},
                           Point{mx, my}, Point{r.right, my}, Point{r.left, r.top}, Point{mx, r.top},
                           Point{r.right, r.top}})
      kept.push_back(q);
  }
  // The points are put in before the surface points and surfaceFirst moves on by their number, so
  // that it still names surface point 1. With 40 points before it and two labels it goes from 40
  // to 58.
  points.insert(points.begin() + (std::ptrdiff_t)surfaceFirst, kept.begin(), kept.end());
  surfaceFirst += kept.size();
}

int Covered(const WindowRect& box, const std::vector<Point>& points, size_t skip) {
  const WindowRect reach{box.left - kMarkerReach, box.bottom - kMarkerReach, box.right + kMarkerReach,
                         box.top + kMarkerReach};
  int n = 0;
  // The default skip, SIZE_MAX, equals no index, so every point then counts.
  for (size_t k = 0; k < points.size(); ++k) n += k != skip && reach.Holds(points[k]);
  return n;
}

Point LevelLabelCorner(Point c, int w, int h, const std::vector<Point>& points, size_t self, int W, int H) {
  // Clear of the point's own marker, which reaches 3 pixels.
  const Point corners[] = {{c.x + 5, c.y + 2},     {c.x + 4, c.y + 4 + h}, {c.x - 4 - w, c.y + 4 + h},
                           {c.x + 4, c.y - 4},     {c.x - 4 - w, c.y - 4}, {c.x - 5 - w, c.y + 2}};
  Point best = corners[0];
  int fewest = INT_MAX;
  for (const Point& k : corners) {
    // A corner is the label's top left, so the box reaches down from it by h.
    const WindowRect box{k.x, k.y - h, k.x + w, k.y};
    if (box.left < 0 || box.bottom < 0 || box.right > W || box.top > H) continue;
    const int n = Covered(box, points, self);
    // Only a smaller count replaces the best, so the earlier side wins a tie. Where no side lies
    // wholly in the window, the first one is returned.
    if (n < fewest) {
      fewest = n;
      best = k;
    }
    if (n == 0) break;
  }
  return best;
}

std::optional<WindowRect> CaptionBlockPlace(const std::vector<CaptionLine>& lines, const PlotFrame& frame,
                                            const PointsToKeepFree& points) {
  const int room = std::max(TruncInt(frame.W()) - 12, 1);
  int width = 0, count = 0;
  for (const CaptionLine& line : lines)
    for (const std::string& part : WrapToWidth(line.text, room)) {
      width = std::max(width, CaptionTextWidth(part));
      ++count;
    }
  // No lines at all means that there is no block, which PlaceScaleBar takes as nothing to avoid.
  if (count == 0) return std::nullopt;
  return PlaceCaptionBlock(width, count * CaptionLineHeight(), frame.W(), frame.H(), points, {});
}

ScaleBarPlace PlaceScaleBar(const PlotFrame& frame, const std::vector<Point>& points,
                            const std::optional<WindowRect>& captions) {
  const double s = ViewState.pixelScale;
  const double L = ScaleBarLength(frame.H(), s);
  // A length in pixels that is not finite gives a bar of no length, so that only the label decides
  // how far right the place reaches.
  const int end = std::isfinite(L * s) ? 10 + TruncInt(s * L) : 10;
  const int label = 20 + CaptionTextWidth(FormatTextBuffer(DigitsForLength("%6.1lf m", L).c_str(), L));
  const int right = std::max(end, label) + 2, W = TruncInt(frame.W()), H = TruncInt(frame.H());
  // The same room to the edge as in the lower left: 30 pixels below the bar
  // there, 30 above the label's top here; 10 beside the bar.
  const int up = H - 80, across = W - right - 10;
  std::vector<Point> shifts = {{0, 0}, {0, up}, {across, up}, {across, 0}};
  const bool captionsUp = captions && captions->top > H / 2;
  // A fifth place, its top 4 pixels under the captions: the unshifted area ends at height 52,
  // hence the 4 and the 52 taken off. It keeps to the side of the drawing on which the captions
  // start.
  if (captionsUp) shifts.push_back({captions->left < W / 2 ? 0 : across, captions->bottom - 4 - 52});
  const auto area = [right](Point d) { return WindowRect{d.x + 8, d.y + 28, d.x + right, d.y + 52}; };
  std::vector<int> covered;
  for (const Point& d : shifts) covered.push_back(Covered(area(d), points));
  // The lower left is not checked against the captions, since they move up above the bar there.
  const auto clear = [&](int k) { return k == 0 || !captions || !area(shifts[k]).Meets(*captions); };
  int chosen = -1;
  for (int k = 0; k < (int)shifts.size() && chosen < 0; ++k)
    if (covered[k] == 0 && clear(k)) chosen = k;
  // The first of the least counts is taken, so a place that covers no point but meets the captions
  // still goes before one that covers a point.
  if (chosen < 0) chosen = (int)(std::min_element(covered.begin(), covered.end()) - covered.begin());
  const Point d = shifts[chosen];
  if (chosen == 4) return {d, area(d)};
  const bool upper = chosen == 1 || chosen == 2, left = chosen <= 1;
  // The kept box is stretched to the edges of its corner, so that no caption fits between bar and
  // edge. In the lower right it runs from d.x + 8 to W and from 0 up to 52.
  return {d, {left ? 0 : d.x + 8, upper ? d.y + 28 : 0, left ? d.x + right : W, upper ? H : d.y + 52}};
}

}  // namespace telvo

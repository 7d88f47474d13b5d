#include "gui/plots/grid_editor_plot.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/draw/plot_frame.h"
#include "gui/draw/plot_text.h"
#include "gui/draw/scale_bar.h"
#include "gui/plots/column_walk.h"
#include "gui/plots/editor_captions.h"
#include "gui/view/mode_captions.h"
#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo {

namespace {

// This plot's pens keep their widths on the printer.
constexpr Rgb kBlack{0, 0, 0}, kNavy{0, 0, 128}, kDarkGreen{0, 128, 0}, kRed{255, 0, 0}, kDarkRed{128, 0, 0},
    kLightRed{255, 128, 128}, kGreen{0, 255, 0}, kCyan{0, 255, 255}, kBlue{0, 0, 255}, kMagenta{255, 0, 255},
    // The connect mode's caption: yellow on the white of a text is not read.
    kDarkYellow{128, 128, 0};
Pen Thin(Rgb c) { return {PenStyle::Solid, 1, c}; }
// How far round a grid point its marker reaches (the connections' squares).
constexpr int kMarkerReach = 3;
Pen Thick(Rgb c) { return {PenStyle::Solid, 2, c}; }

void Draw(Painter& p, Point window, const std::string& text) { p.textOut(FromWindow(window), text); }

// A filled square of half-size h around a window point.
void Square(Painter& p, Point c, int h) {
  const Point shape[4] = {FromWindow({c.x - h, c.y - h}), FromWindow({c.x + h, c.y - h}),
                          FromWindow({c.x + h, c.y + h}), FromWindow({c.x - h, c.y + h})};
  p.polygon(shape);
}

void Diamond(Painter& p, Point c) {
  const Point shape[4] = {FromWindow({c.x, c.y + 2}), FromWindow({c.x + 2, c.y}), FromWindow({c.x, c.y - 2}),
                          FromWindow({c.x - 2, c.y})};
  p.polygon(shape);
}

bool ColumnHeld(int i, int j) { return GridPointHeld(i - 1, j - 1) && GridPointHeld(i, j); }

// A column has cells when slot 0 of GridZ holds a bottom cell.
bool ColumnHasCells(int i, int j) {
  if (GridZ.empty() || i < 0 || j < 0 || i >= GridZ.dim(0) || j >= GridZ.dim(1) || GridZ.dim(2) < 1) return false;
  return GridZ[i][j][0] > 0;
}

int MarkAt(const Array2<int>& marks, int i, int j) {
  return i >= 0 && j >= 0 && i < marks.dim(0) && j < marks.dim(1) ? marks[i][j] : 0;
}

void DrawColumnLabel(Painter& p, int i, int j) {
  const int mode = ViewModes.legendMode;
  if (mode != 2 && mode != 3) return;
  int value = 0;
  if (mode == 3) {
    value = MarkAt(ColNoCellsUsed, i, j);
  } else {
    if (GridZ.empty() || i >= GridZ.dim(0) || j >= GridZ.dim(1) || GridZ.dim(2) < 1) return;
    value = TruncInt(GridZ[i][j][0]);
  }
  const Point a = GridPointToWindow(i - 1, j - 1), b = GridPointToWindow(i - 1, j), c = GridPointToWindow(i, j),
              d = GridPointToWindow(i, j - 1);
  const Point mean{(a.x + b.x + c.x + d.x) / 4, (a.y + b.y + c.y + d.y) / 4};
  Draw(p, {mean.x - 6, mean.y + 6}, FormatTextBuffer("%d", value));
}

// The sides of a column against the rule-9 marks: red above 1, blue below
// -1, light red at 1, cyan at -1.
void DrawColumnMarks(Painter& p, int i, int j) {
  struct Side {
    Point from, to;
    int mark;
  };
  const Side sides[4] = {
      {GridPointToWindow(i - 1, j), GridPointToWindow(i - 1, j - 1), MarkAt(ColMarkI, i - 1, j)},
      {GridPointToWindow(i, j - 1), GridPointToWindow(i, j), MarkAt(ColMarkI, i, j)},
      {GridPointToWindow(i - 1, j - 1), GridPointToWindow(i, j - 1), MarkAt(ColMarkJ, i, j - 1)},
      {GridPointToWindow(i, j), GridPointToWindow(i - 1, j), MarkAt(ColMarkJ, i, j)},
  };
  struct Pass {
    bool (*holds)(int);
    Rgb colour;
  };
  static constexpr Pass passes[4] = {{[](int m) { return m > 1; }, kRed},
                                     {[](int m) { return m < -1; }, kBlue},
                                     {[](int m) { return m == 1; }, kLightRed},
                                     {[](int m) { return m == -1; }, kCyan}};
  for (const Pass& pass : passes)
    for (const Side& side : sides) {
      if (!pass.holds(side.mark)) continue;
      p.selectPen(Thick(pass.colour));
      p.moveTo(FromWindow(side.from));
      p.lineTo(FromWindow(side.to));
    }
}

void DrawBlock(Painter& p, const BlockRecord& block, int stride) {
  switch (block.NestLevel) {
    case 0: p.selectPen(Thin(kBlack)); break;
    case 1: p.selectPen(Thin(kNavy)); break;
    case 2: p.selectPen(Thin(kDarkGreen)); break;
    default: break;
  }
  for (int i = block.IFirst; i <= block.ILast; i += stride)
    for (int j = block.JFirst; j <= block.JLast; j += stride) {
      if (!ColumnHeld(i, j)) continue;
      if (block.NestLevel == 3 && !ColumnHasCells(i, j)) continue;
      const Point shape[4] = {FromWindow(GridPointToWindow(i - 1, j - 1)), FromWindow(GridPointToWindow(i - 1, j)),
                              FromWindow(GridPointToWindow(i, j)), FromWindow(GridPointToWindow(i, j - 1))};
      p.polygon(shape);
      DrawColumnLabel(p, i, j);
    }
  if (ColMarkI.empty() || ColMarkJ.empty()) return;
  for (int i = block.IFirst; i <= block.ILast; ++i)
    for (int j = block.JFirst; j <= block.JLast; ++j) {
      if (!ColumnHeld(i, j)) continue;
      if (block.NestLevel == 2 && !ColumnHasCells(i, j)) continue;
      DrawColumnMarks(p, i, j);
    }
}

void DrawBlocks(Painter& p, int stride) {
  if (NoBlocks < 1) return;
  p.selectPen(Thin(kBlack));
  ForShownBlocks([&p, stride](const BlockRecord& block) { DrawBlock(p, block, stride); });
}

void DrawNewBlock(Painter& p) {
  if (EditMode < 10) return;
  const auto corner = [](int k) {
    return FromWindow(EditorWorldToWindow(ViewState.blockCorners[k][0], ViewState.blockCorners[k][1]));
  };
  p.selectPen(Thick(kGreen));
  p.moveTo(corner(0));
  const int given = std::min(EditMode - 10, 4);
  for (int k = 0; k < given; ++k) p.lineTo(corner(k));
  if (EditMode == 14) p.lineTo(corner(0));
}

void DrawEditedPoints(Painter& p) {
  const int connections = std::min(NoConnections, MaxConnections);
  if (connections >= 1) p.selectPen(Thick(kBlue));
  for (int k = 0; k < connections; ++k)
    if (GridPointHeld(Connections[k].i1, Connections[k].j1))
      Square(p, GridPointToWindow(Connections[k].i1, Connections[k].j1), 3);

  const int fixed = std::min(NoMovePointCount, MaxMovePoints - 1);
  if (fixed >= 1) p.selectPen(Thick(kBlue));
  for (int k = 1; k <= fixed; ++k)
    if (GridPointHeld(NoMovePointI[k], NoMovePointJ[k])) Square(p, GridPointToWindow(NoMovePointI[k], NoMovePointJ[k]), 2);

  for (int k = 1; k <= std::min(NoAttractions, MaxAttractions); ++k) {
    const Attraction& a = Attractions[k];
    switch (a.type) {
      case 0: p.selectPen(Thick(kBlue)); break;
      case 1: p.selectPen(Thick(kGreen)); break;
      case 2: p.selectPen(Thick(kRed)); break;
      case 3: p.selectPen(Thick(kDarkRed)); break;
      default: break;
    }
    if (!GridPointHeld(a.i, a.j)) continue;
    const Point c = GridPointToWindow(a.i, a.j);
    p.moveTo(FromWindow({c.x - 5, c.y + 5}));
    p.lineTo(FromWindow({c.x + 5, c.y - 5}));
    p.moveTo(FromWindow({c.x + 5, c.y + 5}));
    p.lineTo(FromWindow({c.x - 5, c.y - 5}));
  }
}

long long GeodataHeld() {
  return std::min<long long>({(long long)NoGeodata, GeoX.size(), GeoY.size(), GeoZ.size()});
}

void DrawGeodata(Painter& p) {
  if (GeodataShown == 1) {
    const double z0 = ViewState.geoLevelRange[0], z1 = ViewState.geoLevelRange[1];
    double T[5];
    for (int k = 1; k <= 4; ++k) T[k] = z0 + k * (z1 - z0) / 5;
    const int step = std::max(ViewModes.geoInterval, 1);
    const long long held = GeodataHeld();
    for (long long n = 0; n < held; n += step) {
      const double z = GeoZ[n];
      p.selectPen(Thick(z < T[1] ? kRed : z < T[2] ? kLightRed : z < T[3] ? kGreen : z < T[4] ? kCyan : kBlue));
      Diamond(p, EditorWorldToWindow(GeoX[n], GeoY[n]));
    }
  }
  if (GeoWindowFlag == 1) {
    p.selectPen(Thin(kBlack));
    Diamond(p, EditorWorldToWindow(GeoWindow[0], GeoWindow[1]));
    Diamond(p, EditorWorldToWindow(GeoWindow[2], GeoWindow[3]));
  }
}

// A grid point's index of Legend's first mode, "(5,3)", and its box.
struct PointLabel {
  std::string text;
  WindowRect box;
};

// Whether a box meets one of the grid lines between grid point (i, j) and
// its neighbours, or between the neighbours themselves: the sides of the
// four columns round the point.
bool MeetsLinesRound(const WindowRect& box, int i, int j) {
  for (int a = i - 1; a <= i + 1; ++a)
    for (int b = j - 1; b <= j + 1; ++b) {
      if (!GridPointHeld(a, b)) continue;
      const Point p = GridPointToWindow(a, b);
      if (a + 1 <= i + 1 && GridPointHeld(a + 1, b) && SegmentMeets(box, p, GridPointToWindow(a + 1, b))) return true;
      if (b + 1 <= j + 1 && GridPointHeld(a, b + 1) && SegmentMeets(box, p, GridPointToWindow(a, b + 1))) return true;
    }
  return false;
}

// Every fifth grid point (tenth, twentieth in a larger grid) is labelled
// beside it, in the first quarter round it (right below, right above, left
// above, left below) that lies in the drawing and whose white box cuts none
// of the grid lines round the point; where each would, the first in the
// drawing.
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
      if (!chosen) chosen = shown ? shown : &quarters[0];
      labels.push_back({std::move(text), *chosen});
    }
  return labels;
}

void DrawGridPointIndexes(Painter& p, const std::vector<PointLabel>& labels) {
  p.setTextColor(kGreen);
  for (const PointLabel& l : labels) Draw(p, {l.box.left, l.box.top}, l.text);
}

// The scale bar, the captions and the levels of the surface points keep off
// the labels: the corners, the middles of the sides and the centre of each
// box are kept free as the grid points are, before the surface points, which
// `points` holds from `surfaceFirst` on.
void KeepLabelsFree(std::vector<Point>& points, size_t& surfaceFirst, const std::vector<PointLabel>& labels) {
  std::vector<Point> kept;
  for (const PointLabel& l : labels) {
    const WindowRect& r = l.box;
    const int mx = (r.left + r.right) / 2, my = (r.bottom + r.top) / 2;
    for (const Point& q : {Point{r.left, r.bottom}, Point{mx, r.bottom}, Point{r.right, r.bottom}, Point{r.left, my},
                           Point{mx, my}, Point{r.right, my}, Point{r.left, r.top}, Point{mx, r.top},
                           Point{r.right, r.top}})
      kept.push_back(q);
  }
  points.insert(points.begin() + (std::ptrdiff_t)surfaceFirst, kept.begin(), kept.end());
  surfaceFirst += kept.size();
}

// The surface points placed: Set Surfacepoint's last point is drawn once a
// press has given it its place.
int PlacedSurfacePoints() { return std::min(NoSurfacePoints, MaxSurfacePoints) - (SurfacePointWaiting() ? 1 : 0); }

// How many of `points` a box covers, with the reach of a point's marker (the
// connections' squares reach 3 pixels) round it; `skip` is not counted.
int Covered(const WindowRect& box, const std::vector<Point>& points, size_t skip = SIZE_MAX) {
  const WindowRect reach{box.left - kMarkerReach, box.bottom - kMarkerReach, box.right + kMarkerReach,
                         box.top + kMarkerReach};
  int n = 0;
  for (size_t k = 0; k < points.size(); ++k) n += k != skip && reach.Holds(points[k]);
  return n;
}

// The top-left corner of a surface point's level label, w by h pixels,
// beside the point at window point c: where the plot has always put it
// (right of the point, reaching down), else above it on the right or left,
// below it, or left of it, the first that covers no point of `points` but
// its own (index `self`) and stays in the window; else the one that covers
// the fewest.
Point LevelLabelCorner(Point c, int w, int h, const std::vector<Point>& points, size_t self, int W, int H) {
  // Clear of the point's own marker, which reaches 3 pixels.
  const Point corners[] = {{c.x + 5, c.y + 2},     {c.x + 4, c.y + 4 + h}, {c.x - 4 - w, c.y + 4 + h},
                           {c.x + 4, c.y - 4},     {c.x - 4 - w, c.y - 4}, {c.x - 5 - w, c.y + 2}};
  Point best = corners[0];
  int fewest = INT_MAX;
  for (const Point& k : corners) {
    const WindowRect box{k.x, k.y - h, k.x + w, k.y};
    if (box.left < 0 || box.bottom < 0 || box.right > W || box.top > H) continue;
    const int n = Covered(box, points, self);
    if (n < fewest) {
      fewest = n;
      best = k;
    }
    if (n == 0) break;
  }
  return best;
}

// `points` holds the surface points placed last, from index `first` on.
void DrawSurfacePoints(Painter& p, const PlotFrame& frame, const std::vector<Point>& points, size_t first) {
  const int n = PlacedSurfacePoints();
  if (n < 1 || EditMode != 30) return;
  p.selectPen(Thick(kGreen));
  const auto at = [](int k) { return EditorWorldToWindow(SurfacePoints[k].x, SurfacePoints[k].y); };
  const int h = CaptionLineHeight(), W = TruncInt(frame.W()), H = TruncInt(frame.H());
  for (int k = 1; k <= n; ++k) {
    const Point c = at(k);
    Square(p, c, 2);
    const std::string level = FormatTextBuffer(" %9.4lf m ", SurfacePoints[k].z);
    Draw(p, LevelLabelCorner(c, CaptionTextWidth(level), h, points, first + k - 1, W, H), level);
  }
  for (int k = 1; k <= n - 2; ++k) {
    p.moveTo(FromWindow(at(k)));
    p.lineTo(FromWindow(at(k + 1)));
    p.lineTo(FromWindow(at(k + 2)));
    p.lineTo(FromWindow(at(k)));
  }
}

// The picked grid point stands until another is picked: Give coordinates
// and the attractions act on it, whatever the last press hit.
bool PickStands() { return ViewModes.pickI >= 1 && GridPointHeld(ViewModes.pickI, ViewModes.pickJ); }

// The captions, top down: the mode's own caption with its count, the
// connect mode's, the lines that say what a press does, the picked point.
std::vector<CaptionLine> ModeCaptions() {
  std::vector<CaptionLine> lines;
  if (EditMode == 1) lines.push_back({FormatTextBuffer("NoMovePoint Mode: %d", NoMovePointCount), kRed});
  if (EditMode == 20) lines.push_back({FormatTextBuffer("Remove Geodata Points Mode %d", NoGeodata), kRed});
  if (EditMode == 21) lines.push_back({FormatTextBuffer("Add Geodata Points Mode %d", NoGeodata), kRed});
  if (EditMode == 22) lines.push_back({"Select Geodata Point 1", kMagenta});
  if (EditMode == 23) lines.push_back({"Select Geodata Point 2", kMagenta});
  // Only a point of the list held has a level to show.
  const int info = ViewModes.geoInfoIndex;
  if (EditMode == 24 && info >= 0 && info < GeodataHeld())
    lines.push_back({FormatTextBuffer("Geodata point %d: level %lf m", info, GeoZ[info]), kMagenta});
  if (EditMode == 30 && NoSurfacePoints >= 1)
    lines.push_back({FormatTextBuffer("Surface points mode: %d points ", NoSurfacePoints), kRed});
  if (ViewModes.connectMode == 1)
    lines.push_back({FormatTextBuffer("Connect Points Mode: %d", NoConnections), kDarkYellow});
  for (const std::string& line : EditModeCaptions(ViewGridEditor)) lines.push_back({line, kRed});
  if (PickStands()) lines.push_back({FormatTextBuffer("Hit %d %d ", ViewModes.pickI, ViewModes.pickJ), kMagenta});
  return lines;
}

// The grid points drawn, the corners of a block being added and, last, the
// placed surface points (window points), taken once a drawing: what the
// scale bar, the level labels and the captions must leave free.
std::vector<Point> ShownPoints(int stride, size_t& surfaceFirst) {
  std::vector<Point> points;
  ForShownBlocks([&](const BlockRecord& block) {
    for (int i = block.IFirst - 1; i <= block.ILast; i += stride)
      for (int j = block.JFirst - 1; j <= block.JLast; j += stride)
        if (GridPointHeld(i, j)) points.push_back(GridPointToWindow(i, j));
  });
  if (EditMode >= 10 && EditMode <= 14)
    for (int k = 0; k < std::min(EditMode - 10, 4); ++k)
      points.push_back(EditorWorldToWindow(ViewState.blockCorners[k][0], ViewState.blockCorners[k][1]));
  surfaceFirst = points.size();
  if (EditMode == 30)
    for (int k = 1; k <= PlacedSurfacePoints(); ++k)
      points.push_back(EditorWorldToWindow(SurfacePoints[k].x, SurfacePoints[k].y));
  return points;
}

// The captions' block as DrawCaptionBlock lays it out (the lines wrapped to
// the drawing's width less its 6-pixel edges), placed with no scale bar:
// where the captions would stand; none without captions.
std::optional<WindowRect> CaptionBlockPlace(const std::vector<CaptionLine>& lines, const PlotFrame& frame,
                                            const PointsToKeepFree& points) {
  const int room = std::max(TruncInt(frame.W()) - 12, 1);
  int width = 0, count = 0;
  for (const CaptionLine& line : lines)
    for (const std::string& part : WrapToWidth(line.text, room)) {
      width = std::max(width, CaptionTextWidth(part));
      ++count;
    }
  if (count == 0) return std::nullopt;
  return PlaceCaptionBlock(width, count * CaptionLineHeight(), frame.W(), frame.H(), points, {});
}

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
                            const std::optional<WindowRect>& captions) {
  const double s = ViewState.pixelScale;
  const double L = ScaleBarLength(frame.H(), s);
  const int end = std::isfinite(L * s) ? 10 + TruncInt(s * L) : 10;
  const int label = 20 + CaptionTextWidth(FormatTextBuffer(DigitsForLength("%6.1lf m", L).c_str(), L));
  const int right = std::max(end, label) + 2, W = TruncInt(frame.W()), H = TruncInt(frame.H());
  // The same room to the edge as in the lower left: 30 pixels below the bar
  // there, 30 above the label's top here; 10 beside the bar.
  const int up = H - 80, across = W - right - 10;
  std::vector<Point> shifts = {{0, 0}, {0, up}, {across, up}, {across, 0}};
  const bool captionsUp = captions && captions->top > H / 2;
  if (captionsUp) shifts.push_back({captions->left < W / 2 ? 0 : across, captions->bottom - 4 - 52});
  const auto area = [right](Point d) { return WindowRect{d.x + 8, d.y + 28, d.x + right, d.y + 52}; };
  std::vector<int> covered;
  for (const Point& d : shifts) covered.push_back(Covered(area(d), points));
  const auto clear = [&](int k) { return k == 0 || !captions || !area(shifts[k]).Meets(*captions); };
  int chosen = -1;
  for (int k = 0; k < (int)shifts.size() && chosen < 0; ++k)
    if (covered[k] == 0 && clear(k)) chosen = k;
  if (chosen < 0) chosen = (int)(std::min_element(covered.begin(), covered.end()) - covered.begin());
  const Point d = shifts[chosen];
  if (chosen == 4) return {d, area(d)};
  const bool upper = chosen == 1 || chosen == 2, left = chosen <= 1;
  return {d, {left ? 0 : d.x + 8, upper ? d.y + 28 : 0, left ? d.x + right : W, upper ? H : d.y + 52}};
}

void DrawOldInflow(Painter& p) {
  if (ViewModes.showOldInflow != 1 || MaxBlockRecords < 2) return;
  const BlockRecord& b = Blocks[1];
  if (GridPointHeld(b.IFirst - 1, b.JLast / 2)) {
    p.setTextColor(kRed);
    Draw(p, GridPointToWindow(b.IFirst - 1, b.JLast / 2), "Inflow");
  }
  if (GridPointHeld(b.ILast, b.JLast / 2)) {
    p.setTextColor(kGreen);
    Draw(p, GridPointToWindow(b.ILast, b.JLast / 2), "Outflow");
  }
}

}  // namespace

void ForShownBlocks(const std::function<void(const BlockRecord&)>& each) {
  if (NoBlocks < 1) return;
  const int last = std::min(NoBlocks, MaxBlockRecords - 1);
  const int first = CurrentBlock == 0 ? 1 : CurrentBlock;
  const int end = CurrentBlock == 0 ? last : (CurrentBlock >= 1 && CurrentBlock <= last ? CurrentBlock : 0);
  for (int b = first; b <= end; ++b) {
    if (Blocks[b].Type > 0) return;
    each(Blocks[b]);
  }
}

EditorWindow GridEditorWindow() {
  if (GeoWindowFlag == 1) return {GeoWindow[0], GeoWindow[1], GeoWindow[3] - GeoWindow[1]};
  EditorWindow w{1e20, 1e20, 0};
  bool any = false;
  const auto take = [&](double x, double y) {
    w.xMin = std::min(w.xMin, x);
    w.yMin = std::min(w.yMin, y);
    any = true;
  };
  const auto extend = [&](double x, double y) { w.extent = std::max({w.extent, y - w.yMin, x - w.xMin}); };
  if (NoCells >= 1) {
    // The first corner of every top cell.
    const auto corner = [](int c, double& x, double& y) {
      if (Ccellt[c] != 0 || c >= Cpoint1.size()) return false;
      const int pt = Cpoint1[c];
      if (pt < 0 || pt >= Pointx.size() || pt >= Pointy.size()) return false;
      x = Pointx[pt];
      y = Pointy[pt];
      return true;
    };
    double x, y;
    for (int c = 1; IsListedCell(c); ++c)
      if (corner(c, x, y)) take(x, y);
    for (int c = 1; IsListedCell(c); ++c)
      if (corner(c, x, y)) extend(x, y);
    if (any) return w;
  } else if (NoGeodata >= 1) {
    const long long held = GeodataHeld();
    for (long long n = 0; n < held; ++n) take(GeoX[n], GeoY[n]);
    for (long long n = 0; n < held; ++n) extend(GeoX[n], GeoY[n]);
    if (any) return w;
  }
  return {0, 0, 1};
}

int GridEditorStride() {
  const double zk = ViewState.gridEdZoom * NoGridLinesK;
  if (!(zk > 0)) return 1;
  return std::max(TruncInt(std::sqrt(2.0 * NoCells / zk) / 50), 1);
}

Point EditorWorldToWindow(double x, double y) {
  const ViewStateRecord& s = ViewState;
  return {TruncInt((x - s.xMin) * s.pixelScale + s.gridEdOffsetX * s.drawWidth),
          TruncInt((y - s.yMin) * s.pixelScale + s.gridEdOffsetY * s.drawHeight)};
}

bool GridPointHeld(int i, int j) {
  return !GridX.empty() && !GridY.empty() && i >= 0 && j >= 0 && i < GridX.dim(0) && j < GridX.dim(1) &&
         i < GridY.dim(0) && j < GridY.dim(1);
}

Point GridPointToWindow(int i, int j) { return EditorWorldToWindow(GridX[i][j], GridY[i][j]); }

void DrawGridEditor(Painter& painter) {
  PlotFrame frame(painter);
  if (frame.Empty()) return;
  painter.setTextColor(kBlack);
  const EditorWindow window = GridEditorWindow();
  if (GeoWindowFlag == 1) {
    ViewState.gridEdZoom = 1;
    ViewState.gridEdOffsetX = ViewState.gridEdOffsetY = 0;
  }
  ViewState.xMin = window.xMin;
  ViewState.yMin = window.yMin;
  ViewState.pixelScale = frame.H() * ViewState.gridEdZoom / (window.extent + 1e-5);

  const int stride = GridEditorStride();
  // The scale bar, the level labels and the captions take their places
  // clear of the points drawn, and the bar clear of the captions.
  size_t surfaceFirst = 0;
  const std::vector<PointLabel> labels = PlaceGridPointIndexes(TruncInt(frame.W()), TruncInt(frame.H()));
  std::vector<Point> points = ShownPoints(stride, surfaceFirst);
  KeepLabelsFree(points, surfaceFirst, labels);
  const PointsToKeepFree visitPoints = [&points](const std::function<void(Point)>& visit) {
    for (const Point& q : points) visit(q);
  };
  const std::vector<CaptionLine> captions = ModeCaptions();
  const ScaleBarPlace bar = PlaceScaleBar(frame, points, CaptionBlockPlace(captions, frame, visitPoints));

  DrawBlocks(painter, stride);
  DrawNewBlock(painter);
  DrawScaleBar(painter, frame, ViewState.pixelScale, Thin(kBlack), bar.shift);
  DrawEditedPoints(painter);
  DrawGeodata(painter);
  DrawGridPointIndexes(painter, labels);
  DrawSurfacePoints(painter, frame, points, surfaceFirst);
  DrawCaptionBlock(painter, frame.W(), frame.H(), captions, visitPoints, {bar.kept});
  DrawOldInflow(painter);
}

}  // namespace telvo

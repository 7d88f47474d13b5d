/*
 * Draws the grid editor's plan view and sets the mapping from world to window that the drawing is
 * made by. One drawing first fixes the origin and scale in ViewState, then gathers the points
 * shown and finds places for the texts, and only then paints, layer upon layer, with the blocks at
 * the bottom. The placing steps share one list of window points, in which the surface points come
 * last, and the drawing of their level labels counts on that order. Counts are cut to the size of
 * their tables and grid points are checked before use.
 */
#include "gui/plots/grid_editor_plot.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/draw/plot_frame.h"
#include "gui/draw/plot_text.h"
#include "gui/draw/scale_bar.h"
#include "gui/plots/column_walk.h"
#include "gui/plots/editor_captions.h"
#include "gui/plots/grid_editor_places.h"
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
Pen Thick(Rgb c) { return {PenStyle::Solid, 2, c}; }

// The point is the text's top-left corner, with Y counted upwards from the bottom edge; FromWindow
// turns it into the painter's coordinates, as in each shape drawn here.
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

// Column (i, j) lies between grid points (i-1, j-1) and (i, j). With these two inside the arrays
// the other two corners are inside as well, so one check covers all four.
bool ColumnHeld(int i, int j) { return GridPointHeld(i - 1, j - 1) && GridPointHeld(i, j); }

// A column has cells when slot 0 of GridZ holds a bottom cell.
bool ColumnHasCells(int i, int j) {
  if (GridZ.empty() || i < 0 || j < 0 || i >= GridZ.dim(0) || j >= GridZ.dim(1) || GridZ.dim(2) < 1) return false;
  return GridZ[i][j][0] > 0;
}

// Outside the array the mark is 0, which none of the passes in DrawColumnMarks draws.
int MarkAt(const Array2<int>& marks, int i, int j) {
  return i >= 0 && j >= 0 && i < marks.dim(0) && j < marks.dim(1) ? marks[i][j] : 0;
}

// Reads the four corners without a check, so the caller must have found the column held.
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
  // The label starts 6 pixels left of and above the mean of the four corners, which brings a short
  // number roughly to the middle of the column.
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
  // A mark belongs to the side at the higher index of its column, so the side at the lower index
  // is read from the neighbour: column (3, 2) takes ColMarkI at (2, 2) and at (3, 2).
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
  // The passes run over all sides in turn, so where two sides meet at a corner the colour of the
  // later pass lies on top, cyan last of all.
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
      // A block record may name columns beyond the grid arrays; they are passed over, and the rest
      // of the block is still drawn.
      if (!ColumnHeld(i, j)) continue;
      if (block.NestLevel == 3 && !ColumnHasCells(i, j)) continue;
      const Point shape[4] = {FromWindow(GridPointToWindow(i - 1, j - 1)), FromWindow(GridPointToWindow(i - 1, j)),
                              FromWindow(GridPointToWindow(i, j)), FromWindow(GridPointToWindow(i, j - 1))};
      p.polygon(shape);
      DrawColumnLabel(p, i, j);
    }
  // The marks wait until all polygons of the block are drawn, or the outline of the next column
  // would paint over a side they share. They take every column whatever the stride, so that
  // thinning the grid hides no mark.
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
  // This pen serves a first block whose NestLevel selects none in DrawBlock.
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
  // The mode counts the corners given: in mode 12 there are two, and the line runs from corner 0
  // to corner 1. Mode 14 has all four, and the outline is closed.
  const int given = std::min(EditMode - 10, 4);
  for (int k = 0; k < given; ++k) p.lineTo(corner(k));
  if (EditMode == 14) p.lineTo(corner(0));
}

void DrawEditedPoints(Painter& p) {
  // The connections are counted from slot 0, the NoMovePoints and the attractions below from slot
  // 1. Each count is cut to what its table holds.
  const int connections = std::min(NoConnections, MaxConnections);
  if (connections >= 1) p.selectPen(Thick(kBlue));
  for (int k = 0; k < connections; ++k)
    if (GridPointHeld(Connections[k].i1, Connections[k].j1))
      Square(p, GridPointToWindow(Connections[k].i1, Connections[k].j1), 3);

  const int fixed = std::min(NoMovePointCount, MaxMovePoints - 1);
  if (fixed >= 1) p.selectPen(Thick(kBlue));
  // These squares are a pixel smaller on each side than those of the connections, as both are
  // blue.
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
    // The check must come before GridPointToWindow, which reads the grid arrays unchecked.
    if (!GridPointHeld(a.i, a.j)) continue;
    const Point c = GridPointToWindow(a.i, a.j);
    p.moveTo(FromWindow({c.x - 5, c.y + 5}));
    p.lineTo(FromWindow({c.x + 5, c.y - 5}));
    p.moveTo(FromWindow({c.x + 5, c.y + 5}));
    p.lineTo(FromWindow({c.x - 5, c.y - 5}));
  }
}

void DrawGeodata(Painter& p) {
  if (GeodataShown == 1) {
    const double z0 = ViewState.geoLevelRange[0], z1 = ViewState.geoLevelRange[1];
    double T[5];
    // Four limits cut the range into five equal classes: from 0 to 10 m they are 2, 4, 6 and 8,
    // and a level of 5 is drawn green. A level equal to a limit falls in the class above it. Slot
    // 0 stays unused.
    for (int k = 1; k <= 4; ++k) T[k] = z0 + k * (z1 - z0) / 5;
    // An interval of 0 would keep the loop below on its first point for ever.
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
    // GeoWindow holds two opposite corners as x, y, x, y; a marker stands at each.
    Diamond(p, EditorWorldToWindow(GeoWindow[0], GeoWindow[1]));
    Diamond(p, EditorWorldToWindow(GeoWindow[2], GeoWindow[3]));
  }
}

void DrawGridPointIndexes(Painter& p, const std::vector<PointLabel>& labels) {
  p.setTextColor(kGreen);
  // The boxes were placed before anything was painted, so the text must start at the top left of
  // its box to fill the place that was kept for it.
  for (const PointLabel& l : labels) Draw(p, {l.box.left, l.box.top}, l.text);
}

// The surface points placed: Set Surfacepoint's last point is drawn once a
// press has given it its place.
int PlacedSurfacePoints() { return std::min(NoSurfacePoints, MaxSurfacePoints) - (SurfacePointWaiting() ? 1 : 0); }

// `points` holds the surface points placed last, from index `first` on.
void DrawSurfacePoints(Painter& p, const PlotFrame& frame, const std::vector<Point>& points, size_t first) {
  // Can be 0 or less while the first point still waits for its press; nothing is drawn then.
  const int n = PlacedSurfacePoints();
  if (n < 1 || EditMode != 30) return;
  p.selectPen(Thick(kGreen));
  const auto at = [](int k) { return EditorWorldToWindow(SurfacePoints[k].x, SurfacePoints[k].y); };
  const int h = CaptionLineHeight(), W = TruncInt(frame.W()), H = TruncInt(frame.H());
  for (int k = 1; k <= n; ++k) {
    const Point c = at(k);
    Square(p, c, 2);
    const std::string level = FormatTextBuffer(" %9.4lf m ", SurfacePoints[k].z);
    // Surface point k stands at first + k - 1 in points, since k starts at 1. A wrong index would
    // make the label avoid its own point and run over another.
    Draw(p, LevelLabelCorner(c, CaptionTextWidth(level), h, points, first + k - 1, W, H), level);
  }
  // Each three points in a row make a triangle: five points give 1-2-3, 2-3-4 and 3-4-5, while one
  // or two give none.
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
  // The order of the tests is the order of the lines on the screen. DrawGridEditor uses the same
  // list twice, to foresee the captions' place and to draw them, so that both work from the same
  // texts.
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
  // Starts one below IFirst and JFirst because the corners of column i are grid points i-1 and i:
  // at stride 1, columns 2 to 4 give points 1 to 4.
  ForShownBlocks([&](const BlockRecord& block) {
    for (int i = block.IFirst - 1; i <= block.ILast; i += stride)
      for (int j = block.JFirst - 1; j <= block.JLast; j += stride)
        if (GridPointHeld(i, j)) points.push_back(GridPointToWindow(i, j));
  });
  if (EditMode >= 10 && EditMode <= 14)
    for (int k = 0; k < std::min(EditMode - 10, 4); ++k)
      points.push_back(EditorWorldToWindow(ViewState.blockCorners[k][0], ViewState.blockCorners[k][1]));
  // Taken before the surface points are added; whatever is put in front of them later must move
  // this index on, as KeepLabelsFree does.
  surfaceFirst = points.size();
  if (EditMode == 30)
    for (int k = 1; k <= PlacedSurfacePoints(); ++k)
      points.push_back(EditorWorldToWindow(SurfacePoints[k].x, SurfacePoints[k].y));
  return points;
}

void DrawOldInflow(Painter& p) {
  // The block read is in slot 1, which a table of fewer than two records does not have.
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

void DrawGridEditor(Painter& painter) {
  PlotFrame frame(painter);
  if (frame.Empty()) return;
  painter.setTextColor(kBlack);
  const EditorWindow window = GridEditorWindow();
  // A geodata window is shown whole: with zoom 1 and no offset its height fills the drawing's
  // height. This has to come before the scale, which reads the zoom.
  if (GeoWindowFlag == 1) {
    ViewState.gridEdZoom = 1;
    ViewState.gridEdOffsetX = ViewState.gridEdOffsetY = 0;
  }
  ViewState.xMin = window.xMin;
  ViewState.yMin = window.yMin;
  // Pixels per metre: 600 pixels over an extent of 300 m give 2 at zoom 1. The small term keeps an
  // extent of 0 from dividing by zero. All placing and drawing below goes through this mapping, so
  // nothing may turn a point into window pixels before it is set.
  ViewState.pixelScale = frame.H() * ViewState.gridEdZoom / (window.extent + 1e-5);

  const int stride = GridEditorStride();
  // The scale bar, the level labels and the captions take their places
  // clear of the points drawn, and the bar clear of the captions.
  size_t surfaceFirst = 0;
  const std::vector<PointLabel> labels = PlaceGridPointIndexes(TruncInt(frame.W()), TruncInt(frame.H()));
  std::vector<Point> points = ShownPoints(stride, surfaceFirst);
  KeepLabelsFree(points, surfaceFirst, labels);
  // Holds points by reference, so the list must be complete before the first use and last until
  // the captions are drawn.
  const PointsToKeepFree visitPoints = [&points](const std::function<void(Point)>& visit) {
    for (const Point& q : points) visit(q);
  };
  const std::vector<CaptionLine> captions = ModeCaptions();
  // Bar and captions depend on each other. The captions are first placed as if there were no bar,
  // the bar then keeps clear of that place, and DrawCaptionBlock finally places them again with
  // the bar's box kept free.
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

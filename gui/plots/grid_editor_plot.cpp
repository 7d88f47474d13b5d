#include "gui/plots/grid_editor_plot.h"

#include <algorithm>
#include <cmath>

#include "gui/draw/plot_frame.h"
#include "gui/draw/plot_text.h"
#include "gui/draw/scale_bar.h"
#include "gui/plots/column_walk.h"
#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo {

namespace {

// This plot's pens keep their widths on the printer.
constexpr Rgb kBlack{0, 0, 0}, kNavy{0, 0, 128}, kDarkGreen{0, 128, 0}, kRed{255, 0, 0}, kDarkRed{128, 0, 0},
    kLightRed{255, 128, 128}, kGreen{0, 255, 0}, kCyan{0, 255, 255}, kBlue{0, 0, 255}, kMagenta{255, 0, 255},
    kYellow{255, 255, 0};
Pen Thin(Rgb c) { return {PenStyle::Solid, 1, c}; }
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
  // A CurrentBlock beyond the table names no block: nothing is drawn.
  const int last = std::min(NoBlocks, MaxBlockRecords - 1);
  const int first = CurrentBlock == 0 ? 1 : CurrentBlock;
  const int end = CurrentBlock == 0 ? last : (CurrentBlock >= 1 && CurrentBlock <= last ? CurrentBlock : 0);
  for (int b = first; b <= end; ++b) {
    if (Blocks[b].Type > 0) break;
    DrawBlock(p, Blocks[b], stride);
  }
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

void DrawGridPointIndexes(Painter& p) {
  if (ViewModes.legendMode != 1) return;
  p.setTextColor(kGreen);
  const int step = NoGridLinesI > 200 ? 20 : NoGridLinesI > 100 ? 10 : 5;
  for (int i = 1; i <= NoGridLinesI; i += step)
    for (int j = 1; j <= NoGridLinesJ; j += step)
      if (GridPointHeld(i, j)) Draw(p, GridPointToWindow(i, j), FormatTextBuffer("(%d,%d)", i, j));
}

void DrawSurfacePoints(Painter& p) {
  const int n = std::min(NoSurfacePoints, MaxSurfacePoints);
  if (n < 1 || EditMode != 30) return;
  p.selectPen(Thick(kGreen));
  const auto at = [](int k) { return EditorWorldToWindow(SurfacePoints[k].x, SurfacePoints[k].y); };
  for (int k = 1; k <= n; ++k) {
    const Point c = at(k);
    Square(p, c, 2);
    Draw(p, {c.x + 2, c.y + 2}, FormatTextBuffer(" %9.4lf m ", SurfacePoints[k].z));
  }
  for (int k = 1; k <= n - 2; ++k) {
    p.moveTo(FromWindow(at(k)));
    p.lineTo(FromWindow(at(k + 1)));
    p.lineTo(FromWindow(at(k + 2)));
    p.lineTo(FromWindow(at(k)));
  }
  p.setTextColor(kRed);
  Draw(p, {10, 70}, FormatTextBuffer("Surface points mode: %d points ", NoSurfacePoints));
}

void DrawModeCaptions(Painter& p) {
  const auto caption = [&p](Rgb colour, Point at, const std::string& text) {
    p.setTextColor(colour);
    Draw(p, at, text);
  };
  if (EditMode == 1) caption(kRed, {10, 50}, FormatTextBuffer("NoMovePoint Mode: %d", NoMovePointCount));
  if (EditMode == 20) caption(kRed, {10, 50}, FormatTextBuffer("Remove Geodata Points Mode %d", NoGeodata));
  if (EditMode == 21) caption(kRed, {10, 50}, FormatTextBuffer("Add Geodata Points Mode %d", NoGeodata));
  if (EditMode == 22) caption(kMagenta, {10, 80}, "Select Geodata Point 1");
  if (EditMode == 23) caption(kMagenta, {10, 80}, "Select Geodata Point 2");
  // Only a point of the list held has a level to show.
  const int info = ViewModes.geoInfoIndex;
  if (EditMode == 24 && info >= 0 && info < GeodataHeld())
    caption(kMagenta, {10, 80}, FormatTextBuffer("Geodata point %d: level %lf m", info, GeoZ[info]));
  if (ViewModes.connectMode == 1)
    caption(kYellow, {10, 50}, FormatTextBuffer("Connect Points Mode: %d", NoConnections));
  if (ViewModes.pointPicked == 1)
    caption(kMagenta, {10, 80}, FormatTextBuffer("Hit %d %d ", ViewModes.pickI, ViewModes.pickJ));
  const std::string mode = EditModeCaption(ViewGridEditor);
  if (!mode.empty()) caption(kRed, {kModeCaptionX, kModeCaptionY}, mode);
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

  DrawBlocks(painter, GridEditorStride());
  DrawNewBlock(painter);
  DrawScaleBar(painter, frame, ViewState.pixelScale, Thin(kBlack));
  DrawEditedPoints(painter);
  DrawGeodata(painter);
  DrawGridPointIndexes(painter);
  DrawSurfacePoints(painter);
  DrawModeCaptions(painter);
  DrawOldInflow(painter);
}

}  // namespace telvo

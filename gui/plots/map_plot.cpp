#include "gui/plots/map_plot.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "discret/inflow_terms.h"
#include "gui/draw/contour_classes.h"
#include "gui/draw/legends.h"
#include "gui/draw/plot_frame.h"
#include "gui/draw/plot_text.h"
#include "gui/draw/scale_bar.h"
#include "gui/draw/vector_arrow.h"
#include "gui/plots/cell_value.h"
#include "gui/plots/column_walk.h"
#include "gui/plots/field_captions.h"
#include "gui/plots/grid_editor_plot.h"
#include "gui/plots/map_contours.h"
#include "gui/plots/map_values.h"
#include "gui/plots/shown_variable.h"
#include "gui/view/verify.h"
#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo {

namespace {

using Corners = Point[4];

bool ColourMode() { return ViewModes.blackLines == 0; }

bool IsOneOf(char letter, const char* letters) { return letter != 0 && std::strchr(letters, letter) != nullptr; }

void TextAt(Painter& p, Point window, const std::string& text) { p.textOut(FromWindow(window), text); }

void Line(Painter& p, Point from, Point to) {
  p.moveTo(FromWindow(from));
  p.lineTo(FromWindow(to));
}

// A point number of the list that the point arrays hold.
bool PointHeld(int pt) { return pt >= 1 && pt <= NoPoints && pt < Pointx.size() && pt < Pointy.size(); }

// The world position of corner point k (1 to 4) of cell c; false when the
// cell's number there is not a point of the list.
bool CornerXY(int c, int k, double& x, double& y) {
  const Array1<int>* const points[4] = {&Cpoint1, &Cpoint2, &Cpoint3, &Cpoint4};
  const Array1<int>& a = *points[k - 1];
  const int pt = c >= 0 && c < a.size() ? a[c] : 0;
  if (!PointHeld(pt)) return false;
  x = Pointx[pt];
  y = Pointy[pt];
  return true;
}

bool CellCorners(int c, Corners& corner) {
  for (int k = 0; k < 4; ++k) {
    double x, y;
    if (!CornerXY(c, k + 1, x, y)) return false;
    corner[k] = WorldToWindow(x, y);
  }
  return true;
}

// The mean of the four corners, each sum divided by 4 toward zero.
Point Centre(const Corners& k) {
  const long long sx = (long long)k[0].x + k[1].x + k[2].x + k[3].x;
  const long long sy = (long long)k[0].y + k[1].y + k[2].y + k[3].y;
  return {(int)(sx / 4), (int)(sy / 4)};
}

bool IsPlanCell(int c) {
  switch (StructuredColumns) {
    case 1: return CellAbove(c) == 0;
    case 0: return CellBelow(c) == 0;
    default: return false;
  }
}

// The cell at the view level from a plan cell: down from a top plan cell,
// up from a bottom one, stopping at the end of the column.
int PlanLevelCell(int c) {
  if (StructuredColumns == 1) return CellAtViewLevel(c, ViewLevel);
  return CellsUp(c, (int)std::clamp<long long>((long long)ViewLevel - 1, 0, kMaxWalkSteps));
}

// Each plan cell of the drawn blocks with its corners' window points.  A
// cell whose corner numbers are not points of the list is left out.
template <class Visit>
void ForEachPlanCell(Visit&& visit) {
  for (int b = 1; b <= LastBlockRecord(); ++b) {
    if (!IsDrawnBlock(b)) continue;
    const BlockRecord& r = Blocks[b];
    const int last = std::min(r.LastCell, NoCells);
    for (int c = std::max(r.FirstCell, 1); c <= last; ++c) {
      if (!IsListedCell(c) || !IsPlanCell(c)) continue;
      Corners corner;
      if (CellCorners(c, corner)) visit(c, corner);
    }
  }
}

int MarkAt(const Array2<int>& marks, int i, int j) {
  return i >= 0 && j >= 0 && i < marks.dim(0) && j < marks.dim(1) ? marks[i][j] : 0;
}

// The four sides of a plan cell: the neighbour and face on that side and
// the corners (0-based) it runs between.
struct PlanSide {
  const Array1<int>* neighbour;
  const Array1<int>* face;
  int from, to;
};
const PlanSide kSides[4] = {{&Ccellw, &Csurfw, 3, 0},
                            {&Ccelle, &Csurfe, 1, 2},
                            {&Ccells, &Csurfs, 0, 1},
                            {&Ccelln, &Csurfn, 2, 3}};

// The plan area of cell c's bottom face from its four corners; 0 when one
// of them is not a point of the list.
double PlanArea(int c) {
  double x[4], y[4];
  for (int k = 0; k < 4; ++k)
    if (!CornerXY(c, k + 1, x[k], y[k])) return 0.0;
  return 0.5 * std::fabs((x[0] - x[2]) * (y[1] - y[3]) - (x[1] - x[3]) * (y[0] - y[2]));
}

// The world origin and the scale from the first corners of the top cells:
// the larger extent fits the drawing's height, and the extent along x the
// width left of the legend's column (legendRoom pixels).  The arrow scale
// makes the fastest horizontal velocity of those cells half as long as their
// columns are wide on the mean: from a column's centre it reaches the
// column's side, so that the arrows stand in their columns and none runs
// past the grid's end.
// False when there is no top cell; the origin is then far away and nothing
// placed in world coordinates is drawn.
bool SetMapScales(const PlotFrame& frame, int legendRoom) {
  double xMin = 1e20, yMin = 1e20, range = 0, xRange = 0, fastest = 0, sizes = 0;
  int columns = 0;
  bool any = false;
  double x, y;
  for (int c = 1; IsListedCell(c); ++c)
    if (CellAbove(c) == 0 && CornerXY(c, 1, x, y)) {
      xMin = std::min(xMin, x);
      yMin = std::min(yMin, y);
      any = true;
    }
  for (int c = 1; IsListedCell(c); ++c)
    if (CellAbove(c) == 0 && CornerXY(c, 1, x, y)) {
      range = std::max({range, x - xMin, y - yMin});
      xRange = std::max(xRange, x - xMin);
      const double u = FieldAt(Cvelx, c), v = FieldAt(Cvely, c);
      fastest = std::max(fastest, std::sqrt(u * u + v * v));
      sizes += std::sqrt(PlanArea(c));
      ++columns;
    }
  ViewState.xMin = xMin;
  ViewState.yMin = yMin;
  const double byHeight = frame.H() / (range + 1e-5);
  const double byWidth = std::max(frame.W() - legendRoom, 1.0) / (xRange + 1e-5);
  ViewState.pixelScale = ViewState.mapZoom * std::min(byHeight, byWidth);
  const double columnPixels = ViewState.pixelScale * (columns > 0 ? sizes / columns : 0.0);
  ViewState.vectorBase = 0.5 * columnPixels / (fastest + 1e-5);
  return any;
}

}  // namespace

void DrawTerrainLine(Painter& p, int penWidth, Point (*toWindow)(double x, double y)) {
  if (GeodataShown != 1) return;
  const long long held = std::min<long long>({(long long)NoGeodata, GeoX.size(), GeoY.size(), GeoZ.size()});
  if (held < 1) return;
  const double lo = ViewState.geoLevelRange[0], d = ViewState.geoLevelRange[1] - lo;
  const double band[4] = {lo + d / 5, lo + 2 * d / 5, lo + 3 * d / 5, lo + 4 * d / 5};
  p.moveTo(FromWindow(toWindow(GeoX[0], GeoY[0])));
  for (long long m = 1; m < held; ++m) {
    const double z = GeoZ[m];
    const StdPen colour = z < band[0]   ? StdPen::Red
                          : z < band[1] ? StdPen::LightRed
                          : z < band[2] ? StdPen::Green
                          : z < band[3] ? StdPen::Cyan
                                        : StdPen::Blue;
    p.selectPen({PenStyle::Solid, penWidth, ColourOf(colour)});
    const Point at = FromWindow(toWindow(GeoX[m], GeoY[m]));
    if (z < -1e6)
      p.moveTo(at);
    else
      p.lineTo(at);
  }
}

namespace {

// The faces through which water may pass a side: the discharge groups'
// faces and the block-boundary faces.  Their wall class is 0, and so is that
// of a side wall without wall laws (a slip wall: "F 70" 1 and others), which
// they tell apart.
std::vector<char> OpenSideFaces() {
  std::vector<char> open((std::size_t)std::max(NoSurfaces, 0) + 1, 0);
  const auto mark = [&open](int f) {
    if (f >= 1 && (std::size_t)f < open.size()) open[f] = 1;
  };
  for (int g = 1; g < NoDischargeGroupRecords; ++g) {
    const DischargeGroup& d = DischargeGroups[g];
    for (int n = 0; n < std::min(d.NoSurfaces, MaxGroupSurfaces); ++n) mark(d.Surfaces[n]);
  }
  for (int e = 1; e <= NoNestEntries && e < NestSurf.size(); ++e) mark(NestSurf[e]);
  return open;
}

// The sides without a neighbour: red on a wall with wall laws, dark red on a
// slip wall, blue on an open boundary.
void DrawBoundarySides(Painter& p, const PlotFrame& frame, const std::vector<char>& open, int c, const Corners& k) {
  for (const PlanSide& side : kSides) {
    if (NeighbourOf(*side.neighbour, c) != 0) continue;
    const int f = c < side.face->size() ? (*side.face)[c] : 0;
    if (f < 1 || f > NoSurfaces || f >= Fwall.size()) continue;
    const int wall = Fwall[f];
    if (wall != -1 && wall != 0) continue;
    const bool passes = wall == 0 && (std::size_t)f < open.size() && open[f];
    p.selectPen(frame.pen(wall == -1 ? StdPen::Red : passes ? StdPen::Blue : StdPen::DarkRed));
    Line(p, k[side.from], k[side.to]);
  }
}

// For the cell-list rule 9: the open sides of the cell at the view
// level and, for the grid letter, the column sides that the rule marked.
void DrawRule9Sides(Painter& p, const PlotFrame& frame, int c, const Corners& k) {
  if (ColourMode()) p.selectPen(frame.pen(StdPen::Cyan));
  const int level = PlanLevelCell(c);
  for (const PlanSide& side : kSides)
    if (NeighbourOf(*side.neighbour, level) == 0) Line(p, k[side.from], k[side.to]);
  if (ViewVariable != 'g' || Ccolumn.empty()) return;
  if (ColourMode()) p.selectPen(frame.pen(StdPen::Red));
  int i, j;
  if (!ColumnOfCell(level, i, j)) return;
  if (MarkAt(ColMarkI, i - 1, j) > 0) Line(p, k[3], k[0]);
  if (MarkAt(ColMarkI, i, j) > 0) Line(p, k[1], k[2]);
  if (MarkAt(ColMarkJ, i, j - 1) > 0) Line(p, k[0], k[1]);
  if (MarkAt(ColMarkJ, i, j) > 0) Line(p, k[2], k[3]);
}

// One plan cell.
void DrawPlanCell(Painter& p, const PlotFrame& frame, const std::vector<char>& open, int c, const Corners& k) {
  const char letter = ViewVariable;
  if (IsOneOf(letter, "Gng")) {
    p.selectPen(frame.pen(StdPen::Black));
    const Point shape[4] = {FromWindow(k[0]), FromWindow(k[1]), FromWindow(k[2]), FromWindow(k[3])};
    p.polygon(shape);
    const Point m = Centre(k);
    if (letter == 'n') TextAt(p, {m.x - 15, m.y + 6}, FormatTextBuffer("%5d ", PlanLevelCell(c)));
    const int cls = letter == 'G' && c < Ctrekant.size() ? Ctrekant[c] : 0;
    if (cls > 0) TextAt(p, {m.x - 15, m.y + 6}, FormatTextBuffer("%5d", cls));
  }
  if (ColourMode()) DrawBoundarySides(p, frame, open, c, k);
  if (GridAlgorithm == 9) DrawRule9Sides(p, frame, c, k);
  if (CellActivityMode > 0 && c < Cactive.size() && Cactive[c] > 0) {
    p.selectPen(frame.pen(StdPen::Green));
    Line(p, k[1], k[2]);
  }
}

// The grid column of each bottom cell of the groups that carry a
// discharge.
void DrawGroupLabels(Painter& p) {
  if (Bgridi.empty()) return;
  if (ColourMode()) p.setTextColor(ColourOf(StdPen::Navy));
  for (int g = 1; g < NoDischargeGroupRecords; ++g) {
    const DischargeGroup& group = DischargeGroups[g];
    if (!(group.Discharge > 1e-8)) continue;
    const int faces = std::clamp(group.NoSurfaces, 0, MaxGroupSurfaces);
    for (int n = 0; n < faces; ++n) {
      // A face outside the list (one not yet remapped after a rebuild) has no cell.
      const int c = GroupFaceCell(group.Surfaces[n]);
      if (!IsListedCell(c) || CellBelow(c) != 0) continue;
      int i, j;
      Corners k;
      if (!ColumnOfCell(c, i, j) || !CellCorners(c, k)) continue;
      const Point m = Centre(k);
      TextAt(p, {m.x - 15, m.y - 10}, FormatTextBuffer("(%d,%d)", i, j));
    }
  }
}

Point MapGridPoint(int i, int j) { return WorldToWindow(GridX[i][j], GridY[i][j]); }

bool ColumnPointsHeld(long long i, long long j) {
  return i >= 1 && j >= 1 && GridPointHeld((int)i - 1, (int)j - 1) && GridPointHeld((int)i, (int)j);
}

// With sediments, the block borders along dry grid columns, dotted.
// The 2000-pixel limit keeps far pieces out, as it always has.
void DrawDryBorders(Painter& p, const PlotFrame& frame) {
  if (SedimentMode <= 0) return;
  p.selectPen(frame.dotted());
  for (int b = 1; b <= LastBlockRecord(); ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.Type != 0 || r.Visible != 1 || r.GridLevel >= 2) continue;
    for (int i = r.IFirst; i <= r.ILast; ++i)
      for (int j = r.JFirst; j <= r.JLast; ++j) {
        if (!ColumnPointsHeld(i, j) || ViewColumnBottom(i, j) != 0) continue;
        const Point sw = MapGridPoint(i - 1, j - 1), se = MapGridPoint(i, j - 1);
        if (!(sw.x >= 0 && se.x < 2000)) continue;
        const Point nw = MapGridPoint(i - 1, j), ne = MapGridPoint(i, j);
        if (i == r.IFirst) Line(p, sw, nw);
        if (i == r.ILast) Line(p, se, ne);
        if (j == r.JFirst) Line(p, sw, se);
        if (j == r.JLast) Line(p, nw, ne);
      }
  }
  p.selectPen(frame.pen(StdPen::Black));
}

// The measured velocities of `verify`, each from its own position.
void DrawVerifyArrows(Painter& p, const PlotFrame& frame) {
  const int records = std::min(NoVerifyRecords, MaxVerifyRecords);
  if (records <= 0) return;
  p.selectPen(frame.pen(StdPen::Red));
  for (int n = 0; n < records; ++n) {
    const VerifyRecord& r = VerifyRecords[n];
    const Point at = WorldToWindow(r.x, r.y);
    // Four equal corners put the arrow's tail on the point itself.
    const Point tail[4] = {at, at, at, at};
    DrawVectorArrow(p, tail, r.points[0][0], r.points[0][1]);
  }
}

// 'V' the velocity at the view level; 'U' the bed cell's and the
// top cell's, both from the plan cell's centre.
void DrawVectors(Painter& p, const PlotFrame& frame, bool planCells) {
  const bool colour = ColourMode();
  p.selectPen(frame.pen(colour ? StdPen::Green : StdPen::Black));
  const auto arrow = [&p](const Corners& k, int c) { DrawVectorArrow(p, k, FieldAt(Cvelx, c), FieldAt(Cvely, c)); };
  ForEachPlanCell([&](int c, const Corners& k) {
    if (ViewVariable == 'V') {
      arrow(k, PlanLevelCell(c));
      return;
    }
    p.selectPen(frame.pen(colour ? StdPen::Green : StdPen::Grey));
    arrow(k, BottomCellOf(c));
    p.selectPen(frame.pen(StdPen::Black));
    arrow(k, TopCellOf(c));
  });
  DrawVectorLegend(p, frame);
  // Without a plan cell the world origin is 1e20 away: no measured arrow.
  if (planCells) DrawVerifyArrows(p, frame);
}

// The value a square shows: the grid-point letters at the column's
// north-east grid point, the others at the cell of the letter's level above
// the column's bottom cell.
double SquareValue(int i, int j, const ViewSelectors& s) {
  if (IsGridPointLetter(s.letter)) return GridPointLetterValue(s.letter, i, j);
  const int up = (int)std::clamp<long long>((long long)MapLevelOf(s.letter) - 1, 0, kMaxWalkSteps);
  return ViewCellValue(CellsUp(ViewColumnBottom(i, j), up), s);
}

// Squares, block by block: every s-th existing column of the block's window
// outlined in the class of its value among the block's own values; a column
// without a value of the field is left out.
void DrawSquares(Painter& p, const PlotFrame& frame, const ViewSelectors& s) {
  for (int b = 1; b <= LastBlockRecord(); ++b) {
    if (!IsDrawnBlock(b)) continue;
    const PlotWindow w = BlockPlotWindow(Blocks[b]);
    const long long step =
        std::max<long long>(1, std::max<long long>((long long)w.iHigh - w.iLow, (long long)w.jHigh - w.jLow) / 100);
    const auto columns = [&](auto&& visit) {
      for (long long i = (long long)w.iLow - 1; i <= w.iHigh; i += step)
        for (long long j = (long long)w.jLow - 1; j <= w.jHigh; j += step)
          if (ColumnPointsHeld(i, j) && ViewColumnBottom((int)i, (int)j) != 0) visit((int)i, (int)j);
    };
    double m = 1e20, M = -1e20;
    columns([&](int i, int j) {
      const double v = SquareValue(i, j, s);
      if (!HasCellValue(v)) return;
      m = std::min(m, v);
      M = std::max(M, v);
    });
    SpreadSquareValues(m, M);
    columns([&](int i, int j) {
      // A column whose cell holds no value of the field has no square.
      const double v = SquareValue(i, j, s);
      if (!HasCellValue(v)) return;
      // A constant block has no class (0 / 0): its squares keep the pen in force.
      ClassPen(p, frame, ValueClass(v, m, M));
      const Point outline[5] = {FromWindow(MapGridPoint(i, j)), FromWindow(MapGridPoint(i - 1, j)),
                                FromWindow(MapGridPoint(i - 1, j - 1)), FromWindow(MapGridPoint(i, j - 1)),
                                FromWindow(MapGridPoint(i, j))};
      p.polyline(outline);
    });
  }
}

// Whether the letter shows values: not the grid letters, the vectors, nor a
// field the case does not keep, such as the bed-column letters in a case
// without bed columns (the variable commands say why in the status line).
bool ShowsValues(char letter) { return !IsOneOf(letter, "ngUV") && FieldKept(letter); }

// The contour values of the letter, before anything is drawn: the legend's
// width, which the picture leaves free, depends on them.  In the squares
// mode each block spreads its own values as it is drawn; these are the
// field's.  The squares keep theirs apart: the user's contour values stay.
void SetUpMapValues(const ViewSelectors& s, const MapValueRange& field) {
  switch (ContourMode) {
    case 0:
      MapContourValues(s);
      break;
    case 1:
      SpreadSquareValues(field.low, field.high);
      break;
    default:
      return;
  }
  NoteContourValuesOf(ViewMap);
}

// The values of the view letter, in the contour mode's form.
void DrawValues(Painter& p, const PlotFrame& frame, const ViewSelectors& s) {
  switch (ContourMode) {
    case 1:
      DrawSquares(p, frame, s);
      return;
    case 0:
      for (int c = 0; c < ViewModes.noContourClasses; ++c) TraceMapContourValue(p, frame, c);
      return;
    default:
      return;
  }
}

// The letter's caption over the smallest and the largest value of the field
// shown (the contour values, spread inside that range or chosen by the
// user, are in the legend); where the cells shown hold none of the field,
// that they hold none.
void DrawMapCaption(Painter& p, char letter, const MapValueRange& field) {
  if (!HasFieldCaption(letter)) return;
  if (!field.None() && field.low > field.high) return;
  if (ColourMode()) p.setTextColor(ColourOf(StdPen::Navy));
  const std::string caption = field.None() ? NoneCaption(letter, true) : FieldCaption(letter, field.low, field.high, true);
  DrawCaption(p, "%s", caption.c_str());
}

}  // namespace

void DrawMap(Painter& painter) {
  PlotFrame frame(painter);
  if (frame.Empty()) return;
  // Without cells the plan has no extent (its origin 1e20 away, a scale bar
  // of 0.0 m): nothing is drawn, and the scales stay as they were.
  if (!IsListedCell(1)) return;
  const char letter = ViewVariable;
  if (letter == 'a') ViewSieveFraction = SieveFraction;
  const ViewSelectors s = ViewSelectorsNow();
  const bool vectors = letter == 'U' || letter == 'V', values = ShowsValues(letter);
  const MapValueRange field = values ? MapFieldRange(s) : MapValueRange{};
  // Cells that hold none of the field (a residual where its equation is not
  // solved) draw no values and no legend: the caption says so.
  const bool legend = values && !field.None();
  if (legend) SetUpMapValues(s, field);
  if (values && field.None()) NoteNoValuesOf(ViewMap);
  // The arrows' label as the last vector plot set it: a digit or two more
  // after these scales move the legend that much.
  const ValueUnit unit = FieldUnit(letter);
  const int room = legend    ? LegendRoom(ContourLegendWidth(unit))
                   : vectors ? LegendRoom(VectorLegendWidth(ReferenceSpeedText()))
                             : 0;
  const bool planCells = SetMapScales(frame, room);
  // The terrain points.
  if (planCells) DrawTerrainLine(painter, frame.penWidth(), WorldToWindow);
  const std::vector<char> open = OpenSideFaces();
  ForEachPlanCell([&](int c, const Corners& k) { DrawPlanCell(painter, frame, open, c, k); });
  if (IsOneOf(letter, "Vgn")) TextAt(painter, {10, 20}, FormatTextBuffer("Level %d", ViewLevel));
  if (letter == 'n') DrawGroupLabels(painter);
  DrawScaleBar(painter, frame, ViewState.pixelScale);
  DrawDryBorders(painter, frame);
  if (vectors) {
    DrawVectors(painter, frame, planCells);
    return;
  }
  // The grid letters end here, and the fields the case does not keep.
  if (!values) return;
  if (legend) DrawValues(painter, frame, s);
  DrawMapCaption(painter, letter, field);
  if (legend) DrawContourLegend(painter, frame, unit);
}

}  // namespace telvo

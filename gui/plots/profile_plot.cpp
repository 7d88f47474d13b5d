#include "gui/plots/profile_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "discret/momentum_diffusivities.h"
#include "gui/draw/legends.h"
#include "gui/draw/plot_frame.h"
#include "gui/draw/plot_text.h"
#include "gui/draw/scale_bar.h"
#include "gui/draw/vector_arrow.h"
#include "gui/plots/cell_value.h"
#include "gui/plots/column_walk.h"
#include "gui/plots/section_geometry.h"
#include "gui/plots/shown_variable.h"
#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo {

namespace {

// The edge table holds 9000 x positions: edge 1 is the left margin.
constexpr int kMaxColumns = 8999;
constexpr int kMaxColumnCells = 499;

bool IsOneOf(char letter, const char* letters) { return letter != 0 && std::strchr(letters, letter) != nullptr; }

bool ColourMode() { return ViewModes.blackLines != 1; }

void Line(Painter& p, Point from, Point to) {
  p.moveTo(FromWindow(from));
  p.lineTo(FromWindow(to));
}

void TextAt(Painter& p, Point window, const std::string& text) { p.textOut(FromWindow(window), text); }

double PlaneAt(const Array2<double>& a, int plane, int c) {
  if (a.empty() || plane < 0 || plane >= a.dim(0) || !IsListedCell(c) || c >= a.dim(1)) return 0.0;
  return a[plane][c];
}

int ShownSize() { return std::min(ViewSedimentSize, NoSizes); }

// The largest value of each profiled quantity, none below its floor.
struct Maxima {
  double velocity = 0.01, pressure = 0.001, eddy = 1e-6, vertical = 1e-7, epsilon = 1e-20, kinetic = 1e-7,
         conc = 1e-6, wq = 1e-6;
};

Maxima MaximaOfCells(char letter) {
  Maxima m;
  for (int c = 1; IsListedCell(c); ++c) {
    const double u = FieldAt(Cvelx, c), v = FieldAt(Cvely, c), w = FieldAt(Cvelz, c);
    m.velocity = std::max({m.velocity, std::fabs(u), std::fabs(v), std::fabs(w)});
    m.pressure = std::max(m.pressure, std::fabs(FieldAt(Pres, c)));
    if (letter == 'd') m.eddy = std::max(m.eddy, MomentumDiffusivitiesAt(c).horizontal);
    m.vertical = std::max(m.vertical, std::fabs(w));
    m.epsilon = std::max(m.epsilon, FieldAt(Cepsilon, c));
    m.kinetic = std::max(m.kinetic, FieldAt(Ckinen, c));
    if (letter == 'c') m.conc = std::max(m.conc, PlaneAt(Cconc, ShownSize(), c));
    if (letter == 'q') m.wq = std::max(m.wq, PlaneAt(Cwq, ViewWqComponent, c));
  }
  return m;
}

// A cell's distance from its column's zero line, pixels: the value over its
// maximum, times the profile width step P and the letter's own factor.
double ProfileOffset(char letter, int c, const Maxima& m, double P) {
  double value = 0, maximum = 1;
  switch (letter) {
    // The sum of the two components, as the profile has always shown.
    case 'u': value = FieldAt(Cvelx, c) + FieldAt(Cvely, c), maximum = m.velocity; break;
    case 'w': value = FieldAt(Cvelz, c), maximum = m.vertical; break;
    case 'p': value = FieldAt(Pres, c), maximum = m.pressure; break;
    case 'k': value = FieldAt(Ckinen, c), maximum = m.kinetic; break;
    case 'e': value = FieldAt(Cepsilon, c), maximum = m.epsilon; break;
    // The momentum equations' eddy viscosity, as the Map shows it.
    case 'd': value = MomentumDiffusivitiesAt(c).horizontal, maximum = m.eddy; break;
    case 'c': value = PlaneAt(Cconc, ShownSize(), c), maximum = m.conc; break;
    case 'q': value = PlaneAt(Cwq, ViewWqComponent, c), maximum = m.wq; break;
    default: return 0;
  }
  const char* at = std::strchr(ProfileVarLetters, letter);
  return value / maximum * P * ViewState.profileVarScale[at - ProfileVarLetters];
}

// The horizontal bar from (10, 30) and the vertical one up from it, each
// labelled with the decimals its length needs.
void DrawProfileScaleBars(Painter& p, const PlotFrame& frame, const SectionScales& k) {
  const double L = WholeBarLength(0.3 * frame.H() / k.hs), L2 = WholeBarLength(0.15 * frame.H() / k.vs);
  if (std::isfinite(L * k.hs)) {
    const int end = 10 + TruncInt(L * k.hs);
    p.moveTo(FromWindow({10, 30}));
    p.lineTo(FromWindow({end, 30}));
    p.lineTo(FromWindow({end, 35}));
    TextAt(p, {20, 50}, FormatTextBuffer(DigitsForLength("%6.1lf m", L).c_str(), L));
  }
  if (std::isfinite(L2 * k.vs)) {
    const int top = 30 + TruncInt(L2 * k.vs);
    p.moveTo(FromWindow({10, 30}));
    p.lineTo(FromWindow({10, top}));
    p.lineTo(FromWindow({15, top}));
    TextAt(p, {20, 90}, FormatTextBuffer(DigitsForLength("%6.2lf m", L2).c_str(), L2));
  }
}

// The start cell of the line's first column, with ProfileCell
// written back; 0 when ProfileCell (or the window's first column) is no cell.
int FirstColumnStart() {
  if (PlotIfirst > 0) {
    const int bottom = ViewColumnBottom(PlotIfirst, PlotJfirst);
    // A window column without cells keeps ProfileCell: 0 would not read back from "P 3".
    if (bottom == 0) return 0;
    ProfileCell = bottom;
  } else {
    if (!IsListedCell(ProfileCell)) return 0;
    ProfileCell = FirstCellOfLine(ProfileCell, ProfileDirection);
  }
  return SectionColumnStart(ProfileCell);
}

bool WindowSet() { return PlotIfirst > 0 && !Ccolumn.empty(); }

// The start cell of the column after `start`, 0 at the end of the
// line.  The gap step (first pass only) crosses, along I, to the next grid
// column of the window where the cell list has no east neighbour.
int NextColumn(int start, bool gapStep) {
  const int direction = ProfileDirection;
  int next = NextAlongSection(start, direction);
  if (next != 0 && StructuredColumns == 1) next = TopCellOf(next);
  if (!WindowSet()) return next;
  int i, j;
  if (next == 0 && gapStep && direction == 0 && ColumnOfCell(start, i, j)) {
    // Entered from its start end, as every other column of its layout.
    const int bottom = ViewColumnBottom(i + 1, j);
    if (bottom != 0) next = SectionColumnStart(bottom);
  }
  if (next != 0 && ColumnOfCell(next, i, j) && (direction == 0 ? i > PlotIlast : j > PlotJlast)) return 0;
  return next;
}

struct ColumnSpan {
  int start, left, right;
};

Point MeanOf(const SectionQuad& q) {
  return {(q.lb.x + q.rb.x + q.rt.x + q.lt.x) / 4, (q.lb.y + q.rb.y + q.rt.y + q.lt.y) / 4};
}

// The cell as a polygon, with its number for 'n' and its
// activity for 'G'.
void DrawCellOutline(Painter& p, const PlotFrame& frame, int c, const SectionQuad& q) {
  const char letter = ViewVariable;
  p.selectPen(frame.pen(StdPen::Black));
  const Point shape[4] = {FromWindow(q.lb), FromWindow(q.rb), FromWindow(q.rt), FromWindow(q.lt)};
  p.polygon(shape);
  const Point m = MeanOf(q);
  if (letter == 'n') TextAt(p, {m.x - 15, m.y + 6}, FormatTextBuffer("%5d ", c));
  if (letter == 'G' && c < Cactive.size() && Cactive[c] > 1)
    for (Point corner : {q.lb, q.rb, q.rt, q.lt}) Line(p, m, corner);
}

// The unit normal of the face whose velocity component runs along the
// section: the east (north) face, or the west (south) one where that has no
// area.
void SectionNormal(int c, double& nx, double& ny) {
  const auto face = [c](const Array1<int>& faces) {
    const int f = c < faces.size() ? faces[c] : 0;
    return f >= 1 && f <= NoSurfaces && f < Fareas.size() && f < Fvec_x.size() && f < Fvec_y.size() ? f : 0;
  };
  int f = face(ProfileDirection == 0 ? Csurfe : Csurfn);
  if (f == 0 || !(Fareas[f] > 1e-6)) f = face(ProfileDirection == 0 ? Csurfw : Csurfs);
  nx = f ? Fvec_x[f] : 0.0;
  ny = f ? Fvec_y[f] : 0.0;
}

// The velocity in the plane of the section from the cell's centre.
void DrawSectionArrow(Painter& p, const PlotFrame& frame, int c, const ColumnSpan& col, const SectionQuad& q,
                      double P, double Vm) {
  if (ColourMode()) p.selectPen(frame.pen(StdPen::Green));
  double nx, ny;
  SectionNormal(c, nx, ny);
  const double along = FieldAt(Cvelx, c) * nx + FieldAt(Cvely, c) * ny;
  const Point C{(col.left + col.right) / 2, MeanOf(q).y};
  if (0 < C.x && C.x < 2 * frame.W()) {
    const Point T{C.x + TruncInt(along * P * VectorScale / Vm), C.y + TruncInt(FieldAt(Cvelz, c) * P * VectorScale / Vm)};
    const ArrowBarbs b = VectorArrowBarbs(C, T);
    StrokeArrow(p, FromWindow(C), FromWindow(T), FromWindow(b.b1), FromWindow(b.b2));
  }
  p.selectPen(frame.pen(StdPen::Black));
}

// The pen of a layer's dominant grain size (the first of equal
// fractions); any other size keeps the pen in force.
void LayerPen(Painter& p, const PlotFrame& frame, int layer, int column) {
  constexpr StdPen kSizePens[] = {StdPen::Navy, StdPen::Blue,     StdPen::Cyan,   StdPen::Green,
                                  StdPen::LightRed, StdPen::Red, StdPen::DarkRed};
  const int sizes = (int)std::min<long long>(NoSizes, BSedDistrib.dim(1) - 1);
  int dominant = 0;
  double best = 0;
  for (int s = 1; s <= sizes; ++s)
    if (BSedDistrib[layer][s][column] > best) {
      best = BSedDistrib[layer][s][column];
      dominant = s;
    }
  if (dominant >= 1 && dominant <= 7) p.selectPen(frame.pen(kSizePens[dominant - 1]));
}

// The bottom cell of the column that starts at `start` and its bed column,
// where bed layers are drawn under it (a sediment run of "F 37" 3 with its
// layer arrays); false elsewhere.
bool BedLayerColumn(int start, int& bottom, int& column) {
  if (SedimentMode != 3 || Ccolumn.size() < 2 || Ccolumn[1] <= 0 || BSedDistrib.empty()) return false;
  bottom = BottomCellOf(start);
  column = bottom < Ccolumn.size() ? Ccolumn[bottom] : -1;
  return column >= 0 && column < Bnolayers.size() && column < BSedDistrib.dim(2);
}

// The topmost layer drawn under a bed column.
int TopLayerOf(int column) { return (int)std::min<long long>(Bnolayers[column], BSedDistrib.dim(0) - 1); }

// The section reaches down to the foot of the bed layers under each column,
// each drawn its own thickness below the bed.
void AddBedLayers(SectionExtent& e, int start) {
  int bottom, column;
  double zl, zr;
  if (!BedLayerColumn(start, bottom, column) || !CornerLevel(bottom, 1, zl) ||
      !CornerLevel(bottom, ProfileDirection == 0 ? 2 : 4, zr))
    return;
  for (int layer = TopLayerOf(column); layer >= 0; --layer) e.AddLevel(std::min(zl, zr) - BSedDistrib[layer][0][column]);
}

// The bed layers under a column, from the top layer down, each
// its own thickness below the bed, with four hatch lines.
void DrawBedLayers(Painter& p, const PlotFrame& frame, const SectionScales& k, const ColumnSpan& col) {
  int bottom, column;
  if (!BedLayerColumn(col.start, bottom, column)) return;
  double zl, zr;
  if (!CornerLevel(bottom, 1, zl) || !CornerLevel(bottom, ProfileDirection == 0 ? 2 : 4, zr)) return;
  Point ul{col.left, SectionHeight(k, zl)}, ur{col.right, SectionHeight(k, zr)};
  const auto half = [](Point a, Point b) { return Point{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
  for (int layer = TopLayerOf(column); layer >= 0; --layer) {
    const double thickness = BSedDistrib[layer][0][column];
    const Point ll{col.left, SectionHeight(k, zl - thickness)}, lr{col.right, SectionHeight(k, zr - thickness)};
    LayerPen(p, frame, layer, column);
    const Point shape[4] = {FromWindow(ul), FromWindow(ur), FromWindow(lr), FromWindow(ll)};
    p.polygon(shape);
    const Point um = half(ul, ur), lm = half(ll, lr);
    const Point upper[4] = {ul, half(ul, um), um, half(um, ur)};
    const Point lower[4] = {half(ll, lm), lm, half(lm, lr), lr};
    for (int h = 0; h < 4; ++h) Line(p, upper[h], lower[h]);
    ul = ll;
    ur = lr;
  }
}

// The cells of one column from its start cell.
void DrawColumnCells(Painter& p, const PlotFrame& frame, const SectionScales& k, const ColumnSpan& col,
                     double P, double Vm) {
  const char letter = ViewVariable;
  int c = col.start;
  for (int n = 0; c != 0 && n < kMaxColumnCells; ++n, c = NextCellInColumn(c)) {
    SectionQuad q;
    if (!SectionQuadOf(k, c, ProfileDirection, col.left, col.right, q)) continue;
    if (IsOneOf(letter, "gnG")) DrawCellOutline(p, frame, c, q);
    DrawSectionBounds(p, frame, c, ProfileDirection, q);
    if (letter == 'V') DrawSectionArrow(p, frame, c, col, q, P, Vm);
  }
}

// One column's curve beside its zero line xz, then the closing line
// down to the bed, along the zero line and back at the surface.
void DrawValueProfile(Painter& p, const SectionScales& k, int start, int xz, const Maxima& m, double P) {
  const char letter = ViewVariable;
  const int cells = std::min(NoGridLinesK - 1, kMaxColumnCells);
  std::array<int, kMaxColumnCells> column;
  int n = 0;
  for (int c = start; c != 0 && n < cells; c = NextCellInColumn(c)) column[n++] = c;
  if (n == 0) return;
  const auto x = [&](int c) { return xz + TruncInt(ProfileOffset(letter, c, m, P)); };
  const auto y = [&](double z) { return TruncInt((z - k.zmin) * k.vs) + TruncInt(k.offsetY); };
  const auto centre = [&](int c) { return y(FieldAt(Czcenter, c)); };
  const bool down = StructuredColumns == 1;
  for (int a = 0; a + 1 < n; ++a) {
    const int above = down ? column[a] : column[a + 1], lower = down ? column[a + 1] : column[a];
    Line(p, {x(above), centre(above)}, {x(lower), centre(lower)});
  }
  const int lowest = down ? column[n - 1] : column[0], highest = down ? column[0] : column[n - 1];
  const int bed = y(FieldAt(Czcenter, lowest) - FieldAt(Ckdist, lowest));
  const int surface = y(FieldAt(Czcenter, highest) + FieldAt(Ckdist, highest));
  const int xb = x(lowest), xt = x(highest);
  p.moveTo(FromWindow({xb, centre(lowest)}));
  p.lineTo(FromWindow({xb, bed}));
  p.lineTo(FromWindow({xz, bed}));
  p.lineTo(FromWindow({xz, surface}));
  // c, k and d close from the zero line straight to the top centre.
  if (!IsOneOf(letter, "ckd")) p.lineTo(FromWindow({xt, surface}));
  p.lineTo(FromWindow({xt, centre(highest)}));
}

// The speed that an arrow 60 pixels long stands for in the Profile.
std::string ArrowSpeedText(const Maxima& m, double P) {
  return FormatTextBuffer("%10.4lg m/s", m.velocity * 60 / (VectorScale * P + 1e-15));
}

// The legend: the scale of the velocity vectors in the legend column at the
// right, and the model time of a transient surface method.
void DrawProfileLegend(Painter& p, const PlotFrame& frame, const Maxima& m, double P) {
  if (ViewModes.legendMode != 1) return;
  if (IsOneOf(ViewVariable, "UV") && ViewState.vectorBase > 1e-10) {
    const std::string label = ArrowSpeedText(m, P);
    const LegendBox box = VectorLegendBox(frame.W(), frame.H(), label);
    p.selectPen(frame.pen(StdPen::Red));
    p.setTextColor(ColourOf(StdPen::Black));
    StrokeLegendArrow(p, box);
    TextAt(p, {box.left, box.top}, label);
  }
  if (SurfaceAlgorithm > 10) TextAt(p, {200, 20}, FormatTextBuffer("%10.4lf sec.", stime));
}

// The section's extent over the columns the drawing walks.
SectionExtent ExtentOfLine(int first) {
  SectionExtent e;
  int columns = 1;
  for (int start = first; start != 0 && columns < kMaxColumns; start = NextColumn(start, true), ++columns) {
    AddSectionColumn(e, start, ProfileDirection, kMaxColumnCells);
    AddBedLayers(e, start);
  }
  return e;
}

}  // namespace

bool ProfileDrawsLetter(char letter) { return IsOneOf(letter, ProfileVarLetters) || IsOneOf(letter, "VgnG"); }

bool ProfileLeavesBlank(char letter) { return IsOneOf(letter, "abfmrstvyzFLNl"); }

void DrawProfile(Painter& painter) {
  const char letter = ViewVariable;
  if (ProfileLeavesBlank(letter)) return;
  // Without cells the scales come from no extent at all (bars of minus
  // thousands of metres): nothing is drawn.
  if (!IsListedCell(1)) return;
  PlotFrame frame(painter, ProfileArea{});
  if (frame.Empty()) return;
  if (ProfileDirection != 0) ProfileDirection = 1;
  // Nor is anything drawn without a section: its scales would have nothing to fit.
  const int first = FirstColumnStart();
  if (first == 0) return;
  const SectionExtent extent = ExtentOfLine(first);
  if (extent.Empty()) return;
  const double P = NoGridLinesI > 0 ? 0.5 * frame.W() / NoGridLinesI : 0.0;
  const Maxima m = MaximaOfCells(letter);
  const int room = IsOneOf(letter, "UV") ? LegendRoom(VectorLegendWidth(ArrowSpeedText(m, P))) : 0;
  const SectionScales k = SectionScalesOf(frame, extent, ScaleBarBand(frame.H()), room);
  // The arrows' own scale, P pixels for the fastest component (DrawSectionArrow,
  // ArrowSpeedText): the Text view's reference arrow then tells what they
  // drew.
  ViewState.vectorBase = P / m.velocity;
  painter.selectPen(frame.pen(StdPen::Black));
  DrawProfileScaleBars(painter, frame, k);

  std::array<int, kMaxColumns + 1> edge;
  edge[1] = TruncInt(ViewState.profileOffsetX * frame.W());
  SectionEdges edges(edge[1], k.hs);
  int last = 1;
  for (int start = first; start != 0 && last < kMaxColumns; start = NextColumn(start, true)) {
    const ColumnSpan col{start, edge[last], edges.Next(start, ProfileDirection)};
    edge[++last] = col.right;
    if (col.right >= 0 && col.left < 2 * frame.W()) {
      DrawColumnCells(painter, frame, k, col, P, m.velocity);
      DrawBedLayers(painter, frame, k, col);
    }
  }

  // A column needs two cells for a curve: fewer than three grid levels give
  // none, and a field the case does not keep none either.  A letter without
  // a curve gets none: a line on each column's zero line would read as a
  // field of zeros.
  if (IsOneOf(letter, ProfileVarLetters) && FieldKept(letter) && NoGridLinesI >= 2 && NoGridLinesK >= 3) {
    if (ColourMode()) painter.selectPen(frame.pen(StdPen::Green));
    int start = first;
    for (int c = 2; c <= NoGridLinesI && c <= last && start != 0; ++c, start = NextColumn(start, false)) {
      const int xz = (edge[c] + edge[c - 1]) / 2;
      if (0 < xz && xz < 2 * frame.W()) DrawValueProfile(painter, k, start, xz, m, P);
    }
  }
  DrawProfileLegend(painter, frame, m, P);
  // The grid line the section lies on: the F11 and F12 keys move it, and the
  // picture alone does not tell which it is.
  if (ViewModes.blackLines != 1) painter.setTextColor(ColourOf(StdPen::Navy));
  DrawCaption(painter, "Profile %s%s", SectionLineName(first, ProfileDirection).c_str(), SectionLevelsNote().c_str());
}

}  // namespace telvo

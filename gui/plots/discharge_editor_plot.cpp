#include "gui/plots/discharge_editor_plot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gui/draw/plot_frame.h"
#include "gui/draw/plot_text.h"
#include "gui/plots/column_walk.h"
#include "gui/plots/editor_captions.h"
#include "gui/plots/grid_editor_plot.h"
#include "gui/view/mode_captions.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "model/repeated_entries.h"

namespace telvo {

namespace {

// This plot's pens keep their widths on the printer.
constexpr Pen kBlack{PenStyle::Solid, 1, {0, 0, 0}}, kRed{PenStyle::Solid, 2, {255, 0, 0}},
    kGreen{PenStyle::Solid, 2, {0, 255, 0}}, kBlue{PenStyle::Solid, 2, {0, 0, 255}},
    kCyan{PenStyle::Solid, 2, {0, 255, 255}}, kMagenta{PenStyle::Solid, 2, {255, 0, 255}};
// A face or cell that its list holds more than once: wide orange over the
// face's trace or round the cell, and its caption line in a darker orange.
constexpr Pen kRepeat{PenStyle::Solid, 4, {255, 128, 0}};
constexpr Rgb kRepeatText{192, 80, 0}, kBlackText{0, 0, 0};

void Draw(Painter& p, Point window, const std::string& text) { p.textOut(FromWindow(window), text); }

bool PointListed(int pt) { return pt >= 0 && pt < Pointx.size() && pt < Pointy.size(); }

Point PointToWindow(int pt) { return DischargeEditorToWindow(Pointx[pt], Pointy[pt]); }

Point GridToWindow(int i, int j) { return DischargeEditorToWindow(GridX[i][j], GridY[i][j]); }

// The window: the first corners of the top cells; extent 1 without cells.
void SetMapping(const PlotFrame& frame) {
  double xMin = 1e20, yMin = 1e20, extent = 0;
  const auto corner = [](int c, double& x, double& y) {
    if (c >= Ccellt.size() || Ccellt[c] != 0 || c >= Cpoint1.size() || !PointListed(Cpoint1[c])) return false;
    x = Pointx[Cpoint1[c]];
    y = Pointy[Cpoint1[c]];
    return true;
  };
  double x, y;
  for (int c = 1; IsListedCell(c); ++c)
    if (corner(c, x, y)) xMin = std::min(xMin, x), yMin = std::min(yMin, y);
  for (int c = 1; IsListedCell(c); ++c)
    if (corner(c, x, y)) extent = std::max({extent, y - yMin, x - xMin});
  if (NoCells < 1) extent = 1;
  ViewState.xMin = xMin;
  ViewState.yMin = yMin;
  ViewState.pixelScale = frame.H() / (extent + 1e-5) * ViewState.dischargeEdZoom;
}

// A column with cells, whose four grid points the arrays hold.
bool ColumnWithCells(int i, int j) {
  if (!GridPointHeld(i - 1, j - 1) || !GridPointHeld(i, j)) return false;
  if (GridZ.empty() || i >= GridZ.dim(0) || j >= GridZ.dim(1) || GridZ.dim(2) < 1) return false;
  return TruncInt(GridZ[i][j][0]) > 0;
}

// The columns with cells, as filled quadrilaterals.  Each grid point drawn
// goes to `captions` once, from the first column drawn through it (the
// columns run i outer, j inner, and a point is a corner of columns (i, j),
// (i, j + 1), (i + 1, j) and (i + 1, j + 1), in that order).
void DrawColumns(Painter& p, CaptionPlacement* captions) {
  if (NoBlocks < 1) return;
  p.selectPen(kBlack);
  // Which columns of the row before were drawn, one slot more than a row:
  // kept between drawings, so that a drawing allocates nothing here.
  static std::vector<unsigned char> above;
  ForShownBlocks([&p, captions](const BlockRecord& r) {
    if (r.JLast < r.JFirst) return;
    above.assign((size_t)(r.JLast - r.JFirst + 2), 0);
    for (int i = r.IFirst; i <= r.ILast; ++i) {
      bool left = false, aboveLeft = false;
      for (int j = r.JFirst; j <= r.JLast; ++j) {
        const size_t k = (size_t)(j - r.JFirst);
        const bool up = above[k] != 0, upRight = above[k + 1] != 0;
        const bool drawn = ColumnWithCells(i, j);
        if (drawn) {
          const Point corner[4] = {GridToWindow(i - 1, j - 1), GridToWindow(i - 1, j), GridToWindow(i, j),
                                   GridToWindow(i, j - 1)};
          const Point shape[4] = {FromWindow(corner[0]), FromWindow(corner[1]), FromWindow(corner[2]),
                                  FromWindow(corner[3])};
          p.polygon(shape);
          if (captions) {
            captions->Cover(corner[2]);
            if (!left) captions->Cover(corner[3]);
            if (!up && !upRight) captions->Cover(corner[1]);
            if (!aboveLeft && !up && !left) captions->Cover(corner[0]);
            // The sides: a coarse grid's side crosses a corner of the window
            // with neither end in it.  The side shared with the column
            // drawn before (below in j) is that column's.
            captions->CoverSegment(corner[1], corner[2]);
            captions->CoverSegment(corner[2], corner[3]);
            if (!left) captions->CoverSegment(corner[3], corner[0]);
            if (!up) captions->CoverSegment(corner[0], corner[1]);
          }
        }
        aboveLeft = up;
        above[k] = drawn;
        left = drawn;
      }
    }
  });
}

bool FaceListed(int f) {
  return f >= 1 && f <= NoSurfaces && f < Fareas.size() && f < Fpoint1.size() && f < Fpoint2.size() &&
         PointListed(Fpoint1[f]) && PointListed(Fpoint2[f]);
}

// The faces and cells listed more than once, found once a drawing: a group
// may list a million faces.
struct ListedTwice {
  std::vector<RepeatedEntry> faces[NoDischargeGroupRecords];
  std::vector<RepeatedEntry> cells[NoSurfSourceRecords];
};

ListedTwice FindListedTwice() {
  ListedTwice twice;
  for (int g = 1; g <= 9; ++g) twice.faces[g] = RepeatedGroupFaces(g);
  for (int r = 0; r < NoSurfSourceRecords; ++r) twice.cells[r] = RepeatedSourceCells(r);
  return twice;
}

void FaceLine(Painter& p, int f) {
  p.moveTo(FromWindow(PointToWindow(Fpoint1[f])));
  p.lineTo(FromWindow(PointToWindow(Fpoint2[f])));
}

void DrawGroupFaces(Painter& p, const ListedTwice& twice) {
  for (int g = 1; g <= 9; ++g) {
    const DischargeGroup& group = DischargeGroups[g];
    const bool current = g == ViewModes.dischargeGroup;
    // Any other kind keeps the pen in use.
    if (group.Inflow == 1) p.selectPen(current ? kBlue : kMagenta);
    if (group.Inflow == 0) p.selectPen(current ? kGreen : kCyan);
    const int count = std::clamp(group.NoSurfaces, 0, MaxGroupSurfaces);
    for (int n = 0; n < count; ++n) {
      const int f = group.Surfaces[n];
      if (FaceListed(f) && Fareas[f] > 1e-15) FaceLine(p, f);
    }
  }
  // Over every group's faces, those a group lists more than once.
  for (int g = 1; g <= 9; ++g)
    for (const RepeatedEntry& r : twice.faces[g]) {
      if (!FaceListed(r.Index) || !(Fareas[r.Index] > 1e-15)) continue;
      p.selectPen(kRepeat);
      FaceLine(p, r.Index);
    }
}

bool CornersListed(int c) {
  return IsListedCell(c) && c < Cpoint1.size() && c < Cpoint2.size() && c < Cpoint3.size() && c < Cpoint4.size() &&
         PointListed(Cpoint1[c]) && PointListed(Cpoint2[c]) && PointListed(Cpoint3[c]) && PointListed(Cpoint4[c]);
}

void DrawSurfaceSources(Painter& p, const ListedTwice& twice, CaptionPlacement* captions) {
  p.selectPen(kRed);
  for (const SurfSource& source : SurfSources) {
    const int n = std::clamp(source.NoCells, 0, MaxSurfSourceCells);
    for (int k = 1; k <= n; ++k) {
      const int c = source.Cells[k];
      if (!CornersListed(c)) continue;
      const Point a = PointToWindow(Cpoint1[c]), b = PointToWindow(Cpoint3[c]), d = PointToWindow(Cpoint2[c]),
                  e = PointToWindow(Cpoint4[c]);
      p.moveTo(FromWindow(a));
      p.lineTo(FromWindow(b));
      p.moveTo(FromWindow(d));
      p.lineTo(FromWindow(e));
      if (captions) {
        captions->CoverSegment(a, b);
        captions->CoverSegment(d, e);
      }
    }
  }
  // A cell a source lists more than once is framed.
  for (int r = 0; r < NoSurfSourceRecords; ++r)
    for (const RepeatedEntry& e : twice.cells[r]) {
      const int c = e.Index;
      if (!CornersListed(c)) continue;
      p.selectPen(kRepeat);
      p.moveTo(FromWindow(PointToWindow(Cpoint1[c])));
      for (const Array1<int>* corner : {&Cpoint2, &Cpoint3, &Cpoint4, &Cpoint1})
        p.lineTo(FromWindow(PointToWindow((*corner)[c])));
    }
}

// A label "[i,j] " of a grid point at the block's edge and its white box.
struct EdgeLabelAt {
  std::string text;
  WindowRect box;
};

// The label of grid point (i, j) on an edge of the block, where the named
// column has cells, stands outside the block: beyond the point, the way out
// of the block across the edge (from the grid point (inI, inJ) one line in),
// with its whole box past the edge's line through the point, so that it cuts
// neither the edge nor a face drawn on it.  A box that would meet a label
// placed before moves further out, at most three lines' height; else the
// label is left out.
void PlaceEdgeLabel(std::vector<EdgeLabelAt>& labels, int columnI, int columnJ, int i, int j, int inI, int inJ) {
  if (!ColumnWithCells(columnI, columnJ) || !GridPointHeld(i, j) || !GridPointHeld(inI, inJ)) return;
  const Point at = GridToWindow(i, j), in = GridToWindow(inI, inJ);
  double nx = at.x - in.x, ny = at.y - in.y;
  const double length = std::hypot(nx, ny);
  if (!(length > 0)) return;
  nx /= length;
  ny /= length;
  std::string text = FormatTextBuffer("[%d,%d] ", i, j);
  const int w = CaptionTextWidth(text), h = CaptionLineHeight();
  // How far the box reaches along the way out from its centre; 3 pixels
  // more keep it off the point's line.
  const double reach = std::fabs(nx) * w / 2 + std::fabs(ny) * h / 2 + 3;
  for (int step = 0; step < 4; ++step) {
    const double d = reach + step * h;
    const int left = TruncInt(at.x + nx * d - w / 2.0), bottom = TruncInt(at.y + ny * d - h / 2.0);
    const WindowRect box{left, bottom, left + w, bottom + h};
    if (std::none_of(labels.begin(), labels.end(), [&box](const EdgeLabelAt& l) { return l.box.Meets(box); })) {
      labels.push_back({std::move(text), box});
      return;
    }
  }
}

// The labels of Legend's first mode: every tenth grid point along the edges
// of each block shown.  Kept between drawings, as the columns' row.
const std::vector<EdgeLabelAt>& PlaceEdgeLabels() {
  static std::vector<EdgeLabelAt> labels;
  labels.clear();
  if (ViewModes.legendMode != 1 || NoBlocks < 1) return labels;
  ForShownBlocks([](const BlockRecord& r) {
    const int a = r.IFirst, b = r.ILast, c = r.JFirst, d = r.JLast;
    for (int i = a; i <= b; i += 10) PlaceEdgeLabel(labels, i, c, i, c - 1, i, c);
    for (int i = a; i <= b; i += 10) PlaceEdgeLabel(labels, i, d, i, d, i, d - 1);
    for (int j = c; j <= d; j += 10) PlaceEdgeLabel(labels, a, j, a - 1, j, a, j);
    for (int j = c; j <= d; j += 10) PlaceEdgeLabel(labels, b, j, b, j, b - 1, j);
  });
  return labels;
}

void DrawEdgeLabels(Painter& p, const std::vector<EdgeLabelAt>& labels) {
  p.setTextColor(kBlackText);
  for (const EdgeLabelAt& l : labels) Draw(p, {l.box.left, l.box.top}, l.text);
}

// The column of a cell, named once in `names`; a cell of no column is
// left out.
void AddColumn(std::vector<std::string>& names, int cell) {
  int i, j;
  if (!GridColumnOf(cell, i, j)) return;
  const std::string name = ColumnName(cell);
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// "twice", or "more than once" where one stands three times or more.
const char* Times(const std::vector<RepeatedEntry>& repeats) {
  for (const RepeatedEntry& r : repeats)
    if (r.Count > 2) return "more than once";
  return "twice";
}

// The faces and cells a file listed more than once, named by their columns.
std::vector<CaptionLine> RepeatCaptions(const ListedTwice& twice) {
  std::vector<CaptionLine> lines;
  for (int g = 1; g <= 9; ++g) {
    const std::vector<RepeatedEntry>& repeats = twice.faces[g];
    if (repeats.empty()) continue;
    std::vector<std::string> columns;
    for (const RepeatedEntry& r : repeats) AddColumn(columns, FaceCell(r.Index));
    const int n = (int)repeats.size();
    std::string text = FormatTextBuffer("Group %d lists %d face%s %s", g, n, n == 1 ? "" : "s", Times(repeats));
    if (!columns.empty()) text += ": " + ColumnList(columns);
    lines.push_back({text, kRepeatText});
  }
  for (int r = 0; r < NoSurfSourceRecords; ++r) {
    const std::vector<RepeatedEntry>& repeats = twice.cells[r];
    if (repeats.empty()) continue;
    std::vector<std::string> columns;
    for (const RepeatedEntry& e : repeats) AddColumn(columns, e.Index);
    const int n = (int)repeats.size();
    std::string text =
        FormatTextBuffer("Surface source %d lists %d cell%s %s", r, n, n == 1 ? "" : "s", Times(repeats));
    if (!columns.empty()) text += ": " + ColumnList(columns);
    lines.push_back({text, kRepeatText});
  }
  return lines;
}

// Top down: the mode lines, the lists repeated, then the mode's own
// captions as the modes have always shown them.
std::vector<CaptionLine> Captions(const ListedTwice& twice) {
  std::vector<CaptionLine> lines;
  for (const std::string& line : EditModeCaptions(ViewDischargeEditor)) lines.push_back({line, kBlackText});
  for (const CaptionLine& line : RepeatCaptions(twice)) lines.push_back(line);
  if (EditMode == 101) {
    const int g = ViewModes.dischargeGroup;
    const int faces = g >= 0 && g < NoDischargeGroupRecords ? DischargeGroups[g].NoSurfaces : 0;
    lines.push_back({FormatTextBuffer("Add mode, %6d", ViewModes.dischargeEdFace), kBlackText});
    lines.push_back({FormatTextBuffer("Surf: %6d Group: %1d No: %6d", ViewModes.dischargeEdFace, g, faces), kBlackText});
  }
  if (EditMode == 103) {
    const int r = ViewModes.surfaceSource;
    const int n = r >= 0 && r < NoSurfSourceRecords ? SurfSources[r].NoCells : 0;
    const int last = n >= 0 && n <= MaxSurfSourceCells ? SurfSources[r].Cells[n] : 0;
    lines.push_back({FormatTextBuffer("Surface, Group: %6d, No: %3d, Surf: %6d ", r, n, last), kBlackText});
  }
  return lines;
}

}  // namespace

Point DischargeEditorToWindow(double x, double y) {
  const ViewStateRecord& s = ViewState;
  return {TruncInt((x - s.xMin) * s.pixelScale + s.dischargeEdOffsetX * s.drawWidth),
          TruncInt((y - s.yMin) * s.pixelScale + s.dischargeEdOffsetY * s.drawHeight)};
}

void DrawDischargeEditor(Painter& painter) {
  PlotFrame frame(painter);
  if (frame.Empty()) return;
  SetMapping(frame);
  const ListedTwice twice = FindListedTwice();
  // The captions' block is sized first: the columns drawn then say which
  // corner it leaves free.
  const CaptionBlock captions = MakeCaptionBlock(frame.W(), Captions(twice));
  CaptionPlacement placement(captions.width, captions.height, frame.W(), frame.H());
  CaptionPlacement* const keepFree = captions.Empty() ? nullptr : &placement;
  // The labels stand outside the blocks; the captions keep off them, off
  // the columns' corners and sides and off the sources' crosses.
  const std::vector<EdgeLabelAt>& labels = PlaceEdgeLabels();
  if (keepFree)
    for (const EdgeLabelAt& l : labels) keepFree->CoverBox(l.box);
  DrawColumns(painter, keepFree);
  DrawGroupFaces(painter, twice);
  DrawSurfaceSources(painter, twice, keepFree);
  DrawEdgeLabels(painter, labels);
  if (!captions.Empty()) DrawCaptionBlock(painter, captions, placement.Best());
}

}  // namespace telvo

#include "gui/plots/discharge_editor_plot.h"

#include <algorithm>

#include "gui/draw/plot_frame.h"
#include "gui/draw/plot_text.h"
#include "gui/plots/column_walk.h"
#include "gui/plots/grid_editor_plot.h"
#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo {

namespace {

// This plot's pens keep their widths on the printer.
constexpr Pen kBlack{PenStyle::Solid, 1, {0, 0, 0}}, kRed{PenStyle::Solid, 2, {255, 0, 0}},
    kGreen{PenStyle::Solid, 2, {0, 255, 0}}, kBlue{PenStyle::Solid, 2, {0, 0, 255}},
    kCyan{PenStyle::Solid, 2, {0, 255, 255}}, kMagenta{PenStyle::Solid, 2, {255, 0, 255}};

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

// The blocks drawn: CurrentBlock alone, or all up to the first that is
// not an ordinary block.  A CurrentBlock beyond the table names no block.
template <class Each>
void ForShownBlocks(Each each) {
  if (NoBlocks < 1) return;
  const int last = std::min(NoBlocks, MaxBlockRecords - 1);
  const int first = CurrentBlock == 0 ? 1 : CurrentBlock;
  const int end = CurrentBlock == 0 ? last : (CurrentBlock >= 1 && CurrentBlock <= last ? CurrentBlock : 0);
  for (int b = first; b <= end; ++b) {
    if (Blocks[b].Type > 0) return;
    each(Blocks[b]);
  }
}

// A column with cells, whose four grid points the arrays hold.
bool ColumnWithCells(int i, int j) {
  if (!GridPointHeld(i - 1, j - 1) || !GridPointHeld(i, j)) return false;
  if (GridZ.empty() || i >= GridZ.dim(0) || j >= GridZ.dim(1) || GridZ.dim(2) < 1) return false;
  return TruncInt(GridZ[i][j][0]) > 0;
}

void DrawColumns(Painter& p) {
  if (NoBlocks < 1) return;
  p.selectPen(kBlack);
  ForShownBlocks([&p](const BlockRecord& r) {
    for (int i = r.IFirst; i <= r.ILast; ++i)
      for (int j = r.JFirst; j <= r.JLast; ++j) {
        if (!ColumnWithCells(i, j)) continue;
        const Point shape[4] = {FromWindow(GridToWindow(i - 1, j - 1)), FromWindow(GridToWindow(i - 1, j)),
                                FromWindow(GridToWindow(i, j)), FromWindow(GridToWindow(i, j - 1))};
        p.polygon(shape);
      }
  });
}

bool FaceListed(int f) {
  return f >= 1 && f <= NoSurfaces && f < Fareas.size() && f < Fpoint1.size() && f < Fpoint2.size() &&
         PointListed(Fpoint1[f]) && PointListed(Fpoint2[f]);
}

void DrawGroupFaces(Painter& p) {
  for (int g = 1; g <= 9; ++g) {
    const DischargeGroup& group = DischargeGroups[g];
    const bool current = g == ViewModes.dischargeGroup;
    // Any other kind keeps the pen in use.
    if (group.Inflow == 1) p.selectPen(current ? kBlue : kMagenta);
    if (group.Inflow == 0) p.selectPen(current ? kGreen : kCyan);
    const int count = std::clamp(group.NoSurfaces, 0, MaxGroupSurfaces);
    for (int n = 0; n < count; ++n) {
      const int f = group.Surfaces[n];
      if (!FaceListed(f) || !(Fareas[f] > 1e-15)) continue;
      p.moveTo(FromWindow(PointToWindow(Fpoint1[f])));
      p.lineTo(FromWindow(PointToWindow(Fpoint2[f])));
    }
  }
}

bool CornersListed(int c) {
  return IsListedCell(c) && c < Cpoint1.size() && c < Cpoint2.size() && c < Cpoint3.size() && c < Cpoint4.size() &&
         PointListed(Cpoint1[c]) && PointListed(Cpoint2[c]) && PointListed(Cpoint3[c]) && PointListed(Cpoint4[c]);
}

void DrawSurfaceSources(Painter& p) {
  p.selectPen(kRed);
  for (const SurfSource& source : SurfSources) {
    const int n = std::clamp(source.NoCells, 0, MaxSurfSourceCells);
    for (int k = 1; k <= n; ++k) {
      const int c = source.Cells[k];
      if (!CornersListed(c)) continue;
      p.moveTo(FromWindow(PointToWindow(Cpoint1[c])));
      p.lineTo(FromWindow(PointToWindow(Cpoint3[c])));
      p.moveTo(FromWindow(PointToWindow(Cpoint2[c])));
      p.lineTo(FromWindow(PointToWindow(Cpoint4[c])));
    }
  }
}

// "[i,j] " at a grid point, where the named column has cells.
void EdgeLabel(Painter& p, int columnI, int columnJ, int i, int j) {
  if (!ColumnWithCells(columnI, columnJ) || !GridPointHeld(i, j)) return;
  const Point at = GridToWindow(i, j);
  Draw(p, {at.x - 15, at.y + 6}, FormatTextBuffer("[%d,%d] ", i, j));
}

void DrawEdgeIndexes(Painter& p) {
  if (ViewModes.legendMode != 1 || NoBlocks < 1) return;
  ForShownBlocks([&p](const BlockRecord& r) {
    const int a = r.IFirst, b = r.ILast, c = r.JFirst, d = r.JLast;
    for (int i = a; i <= b; i += 10) EdgeLabel(p, i, c, i, c - 1);
    for (int i = a; i <= b; i += 10) EdgeLabel(p, i, d, i, d);
    for (int j = c; j <= d; j += 10) EdgeLabel(p, a, j, a - 1, j);
    for (int j = c; j <= d; j += 10) EdgeLabel(p, b, j, b, j);
  });
}

void DrawModeCaptions(Painter& p) {
  if (EditMode == 101) {
    const int g = ViewModes.dischargeGroup;
    const int faces = g >= 0 && g < NoDischargeGroupRecords ? DischargeGroups[g].NoSurfaces : 0;
    Draw(p, {10, 30}, FormatTextBuffer("Surf: %6d Group: %1d No: %6d", ViewModes.dischargeEdFace, g, faces));
    Draw(p, {10, 50}, FormatTextBuffer("Add mode, %6d", ViewModes.dischargeEdFace));
  }
  if (EditMode == 103) {
    const int r = ViewModes.surfaceSource;
    const int n = r >= 0 && r < NoSurfSourceRecords ? SurfSources[r].NoCells : 0;
    const int last = n >= 0 && n <= MaxSurfSourceCells ? SurfSources[r].Cells[n] : 0;
    Draw(p, {10, 30}, FormatTextBuffer("Surface, Group: %6d, No: %3d, Surf: %6d ", r, n, last));
  }
  const std::string mode = EditModeCaption(ViewDischargeEditor);
  if (!mode.empty()) Draw(p, {kModeCaptionX, kModeCaptionY}, mode);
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
  DrawColumns(painter);
  DrawGroupFaces(painter);
  DrawSurfaceSources(painter);
  DrawEdgeIndexes(painter);
  DrawModeCaptions(painter);
}

}  // namespace telvo

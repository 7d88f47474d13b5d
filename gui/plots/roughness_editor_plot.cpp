/*
 * Places the grid columns of the chosen blocks in plan view and marks those whose roughness
 * matches the painted one. A drawing stores origin and scale in ViewState before anything else,
 * because RoughnessEditorToWindow reads them there for columns, crosses, terrain and captions. One
 * walk over the blocks picks the columns for outlines, crosses and captions, so these agree on
 * what is shown.
 */
#include "gui/plots/roughness_editor_plot.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "gui/draw/plot_frame.h"
#include "gui/plots/column_walk.h"
#include "gui/plots/editor_captions.h"
#include "gui/plots/grid_editor_plot.h"
#include "gui/plots/map_plot.h"
#include "gui/plots/map_values.h"
#include "gui/view/mode_captions.h"
#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo {

const char* const kRoughnessEditorNeeds =
    "For the Roughness Editor to work, at least one of the following data sets has to be specified in the "
    "'control' file: F 36, F 37, F 90, F 112, F 115";

namespace {

// The editor's pens keep 1 pixel on the printer.
Pen Thin(StdPen colour) { return {PenStyle::Solid, 1, ColourOf(colour)}; }

void TextAt(Painter& p, Point window, const char* text) { p.textOut(FromWindow(window), text); }

void Line(Painter& p, Point from, Point to) {
  p.moveTo(FromWindow(from));
  p.lineTo(FromWindow(to));
}

Point GridWindow(int i, int j) { return RoughnessEditorToWindow(GridX[i][j], GridY[i][j]); }

bool ColumnHeld(int i, int j) { return GridPointHeld(i - 1, j - 1) && GridPointHeld(i, j); }

// The world origin from the first corner of every top cell, and the
// scale that fits the larger extent into the drawing's height.
void SetRoughnessEditorScale() {
  double xMin = 1e20, yMin = 1e20, range = 0;
  // Leaves x and y unset when the cell has no usable point; the && in both loops reads them only
  // after a true result.
  const auto corner = [](int c, double& x, double& y) {
    const int pt = c < Cpoint1.size() ? Cpoint1[c] : 0;
    if (pt < 1 || pt > NoPoints || pt >= Pointx.size() || pt >= Pointy.size()) return false;
    x = Pointx[pt];
    y = Pointy[pt];
    return true;
  };
  bool any = false;
  double x, y;
  for (int c = 1; IsListedCell(c); ++c)
    if (CellAbove(c) == 0 && corner(c, x, y)) {
      xMin = std::min(xMin, x);
      yMin = std::min(yMin, y);
      any = true;
    }
  // A second pass, because the extent must be measured from the final minimum, not from one that
  // later cells still lower.
  for (int c = 1; IsListedCell(c); ++c)
    if (CellAbove(c) == 0 && corner(c, x, y)) range = std::max({range, y - yMin, x - xMin});
  if (!any) range = 1;
  ViewState.xMin = xMin;
  ViewState.yMin = yMin;
  // One scale for both axes keeps the plan undistorted: drawHeight 600, range 300 and zoom 1 give
  // about 2 pixels per unit. The 1e-5 keeps the division finite when all corners coincide.
  ViewState.pixelScale = ViewState.drawHeight / (range + 1e-5) * ViewState.roughnessEdZoom;
}

// Every column of the blocks shown, `CurrentBlock` alone or
// all; the loop ends at the first block that is not an ordinary one.
template <class Visit>
void ForEachBlockColumn(Visit&& visit) {
  const int first = CurrentBlock == 0 ? 1 : CurrentBlock, last = CurrentBlock == 0 ? LastBlockRecord() : CurrentBlock;
  if (first < 1 || last > LastBlockRecord()) return;
  for (int b = first; b <= last; ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.Type > 0) return;
    for (int i = r.IFirst; i <= r.ILast; ++i)
      for (int j = r.JFirst; j <= r.JLast; ++j)
        if (ColumnHeld(i, j)) visit(i, j);
  }
}

// Top down: the mode lines, then the column painted last and the roughness
// painted, each formatted into 50 characters as they always were.
void DrawCaptions(Painter& p, const PlotFrame& frame) {
  std::vector<CaptionLine> lines;
  for (const std::string& line : EditModeCaptions(ViewRoughnessEditor)) lines.push_back({line, {0, 0, 0}});
  char text[50];
  std::snprintf(text, sizeof text, "Cells: (%d,%d)          ", ViewModes.paintI, ViewModes.paintJ);
  lines.push_back({text, {0, 0, 0}});
  // The factor 100 turns metres into centimetres: 0.03 prints as 3.000000 cm.
  std::snprintf(text, sizeof text, "Roughness: %lf cm ", ViewState.paintRoughness * 100);
  lines.push_back({text, {0, 0, 0}});
  DrawCaptionBlock(p, frame.W(), frame.H(), lines, [](const std::function<void(Point)>& visit) {
    ForEachBlockColumn([&visit](int i, int j) {
      visit(GridWindow(i - 1, j - 1));
      visit(GridWindow(i, j));
    });
  });
}

}  // namespace

// The offsets are fractions of the drawing size: with xMin 100, pixelScale 2, offset 0.1 and
// drawWidth 800, x = 150 lands at 50 * 2 + 80 = 180.
Point RoughnessEditorToWindow(double x, double y) {
  const ViewStateRecord& s = ViewState;
  return {TruncInt((x - s.xMin) * s.pixelScale + s.roughnessEdOffsetX * s.drawWidth),
          TruncInt((y - s.yMin) * s.pixelScale + s.roughnessEdOffsetY * s.drawHeight)};
}

// The cell is checked against Ccolumn before the read and the number against Broughness after it,
// so a non-zero result can index Broughness directly.
int PaintableColumn(int i, int j) {
  const int c = ViewColumnBottom(i, j);
  if (c == 0 || c >= Ccolumn.size()) return 0;
  const int column = Ccolumn[c];
  return column >= 1 && column <= NoColumns && column < Broughness.size() ? column : 0;
}

void DrawRoughnessEditor(Painter& painter) {
  PlotFrame frame(painter);
  if (frame.Empty()) return;
  if (Broughness.empty()) {
    TextAt(painter, {10, 30}, kRoughnessEditorNeeds);
    return;
  }
  SetRoughnessEditorScale();
  if (NoBlocks >= 1) {
    painter.selectPen(Thin(StdPen::Black));
    ForEachBlockColumn([&](int i, int j) {
      // The corners go round the column in order; swapping two would make the outline cross
      // itself.
      const Point shape[4] = {FromWindow(GridWindow(i - 1, j - 1)), FromWindow(GridWindow(i - 1, j)),
                              FromWindow(GridWindow(i, j)), FromWindow(GridWindow(i, j - 1))};
      painter.polygon(shape);
    });
    // A second walk puts the crosses on top, where no neighbour's outline can paint over them.
    painter.selectPen(Thin(StdPen::Red));
    ForEachBlockColumn([&](int i, int j) {
      // A column without cells has no roughness of its own: no cross.
      const int column = PaintableColumn(i, j);
      if (column == 0) return;
      // The ratio makes the 1 % tolerance relative: with 0.0300 set, 0.0302 gives 1.007 and a
      // cross, 0.0304 gives 1.013 and none. The 1e-20 avoids dividing by zero when the painted
      // roughness is 0.
      const double q = Broughness[column] / (ViewState.paintRoughness + 1e-20);
      if (!(0.99 < q && q < 1.01)) return;
      Line(painter, GridWindow(i - 1, j - 1), GridWindow(i, j));
      Line(painter, GridWindow(i - 1, j), GridWindow(i, j - 1));
    });
  }
  // Stands outside the block test, so terrain and captions are drawn even when there are no
  // blocks.
  DrawTerrainLine(painter, 1, RoughnessEditorToWindow);
  DrawCaptions(painter, frame);
}

}  // namespace telvo

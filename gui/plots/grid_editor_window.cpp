/*
 * Works out which part of the world the grid editor shows and turns world and grid points into
 * window pixels. GridEditorWindow only proposes an origin and an extent; the conversion reads what
 * the last drawing stored in ViewState, so that presses and drawing agree. The helpers also bound
 * the walks over blocks, geodata and grid points to what the arrays hold.
 */
#include "gui/plots/grid_editor_window.h"

#include <algorithm>
#include <cmath>

#include "gui/draw/plot_frame.h"
#include "gui/plots/column_walk.h"
#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo {

long long GeodataHeld() {
  return std::min<long long>({(long long)NoGeodata, GeoX.size(), GeoY.size(), GeoZ.size()});
}

void ForShownBlocks(const std::function<void(const BlockRecord&)>& each) {
  if (NoBlocks < 1) return;
  // Blocks are numbered from 1, so the table holds one block fewer than it has records.
  const int last = std::min(NoBlocks, MaxBlockRecords - 1);
  const int first = CurrentBlock == 0 ? 1 : CurrentBlock;
  // A CurrentBlock above last gives an end of 0, and the loop does not run.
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
  // Needs the final xMin and yMin, hence a second pass over the same points. Corners (0, 10) and
  // (30, 20) give an extent of 30, the larger of 30 and 10.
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
    // With no usable corner the fallback at the end is returned; the geodata are not tried while
    // there are cells.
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
  // Also true for a value that is not a number.
  if (!(zk > 0)) return 1;
  // A million cells on 10 levels at zoom 1 give 447 / 50, so every 8th column; at zoom 4 every
  // 4th.
  return std::max(TruncInt(std::sqrt(2.0 * NoCells / zk) / 50), 1);
}

Point EditorWorldToWindow(double x, double y) {
  const ViewStateRecord& s = ViewState;
  // The offsets are fractions of the drawing's size: 0.5 moves the plan by half its width.
  return {TruncInt((x - s.xMin) * s.pixelScale + s.gridEdOffsetX * s.drawWidth),
          TruncInt((y - s.yMin) * s.pixelScale + s.gridEdOffsetY * s.drawHeight)};
}

bool GridPointHeld(int i, int j) {
  return !GridX.empty() && !GridY.empty() && i >= 0 && j >= 0 && i < GridX.dim(0) && j < GridX.dim(1) &&
         i < GridY.dim(0) && j < GridY.dim(1);
}

// Reads the arrays unchecked; ask GridPointHeld first.
Point GridPointToWindow(int i, int j) { return EditorWorldToWindow(GridX[i][j], GridY[i][j]); }

}  // namespace telvo

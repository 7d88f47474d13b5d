#include "gui/editors/roughness_paint.h"

#include <algorithm>
#include <cstdlib>

#include "grid/interpolate_variables.h"
#include "gui/commands/redraw.h"
#include "gui/dialogs/crough.h"
#include "gui/dialogs/cwarning.h"
#include "gui/draw/plot_frame.h"
#include "gui/plots/column_walk.h"
#include "gui/plots/grid_editor_plot.h"
#include "gui/plots/roughness_editor_plot.h"
#include "gui/shell/readiness.h"
#include "gui/shell/router.h"
#include "gui/shell/unsaved_edits.h"
#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo {

namespace {

bool WarnWithoutColumns() {
  if (!Broughness.empty()) return false;
  ShowWarning(kRoughnessEditorNeeds);
  return true;
}

// The window position of grid point (i, j), not truncated.
WindowPos EditorWindowPos(int i, int j) {
  const ViewStateRecord& v = ViewState;
  return {(GridX[i][j] - v.xMin) * v.pixelScale + v.roughnessEdOffsetX * v.drawWidth,
          (GridY[i][j] - v.yMin) * v.pixelScale + v.roughnessEdOffsetY * v.drawHeight};
}

// Whether p lies inside the quadrilateral (or on its edge): the crossings
// of a ray to the right, which holds for any corner order.
bool InsideQuad(const WindowPos (&q)[4], WindowPos p) {
  bool inside = false;
  for (int a = 0, b = 3; a < 4; b = a++) {
    if ((q[a].y > p.y) == (q[b].y > p.y)) continue;
    const double x = q[a].x + (p.y - q[a].y) * (q[b].x - q[a].x) / (q[b].y - q[a].y);
    if (p.x < x) inside = !inside;
  }
  return inside;
}

// The column whose outline holds the press, the first in scan order (i,
// then j, from 2) where outlines meet.
bool FindColumnAt(Point client, int& hitI, int& hitJ) {
  const WindowPos press{(double)client.x, ViewState.drawHeight - client.y};
  for (int i = 2; i <= NoGridLinesI; ++i)
    for (int j = 2; j <= NoGridLinesJ; ++j) {
      if (!GridPointHeld(i - 1, j - 1) || !GridPointHeld(i, j)) continue;
      const WindowPos outline[4] = {EditorWindowPos(i - 1, j - 1), EditorWindowPos(i, j - 1), EditorWindowPos(i, j),
                                    EditorWindowPos(i - 1, j)};
      if (InsideQuad(outline, press)) {
        hitI = i;
        hitJ = j;
        return true;
      }
    }
  return false;
}

void PaintColumn(int i, int j) {
  const int column = PaintableColumn(i, j);
  if (column == 0) return;
  const double r = ViewState.paintRoughness;
  Broughness[column] = r;
  const int c = ViewColumnBottom(i, j);
  if (c < Croughness.size()) Croughness[c] = r;
  // With "F 90" 1 every flow start takes the bottom cells' roughness from
  // the column map that `bedrough` filled: the paint goes there too, or the
  // next computation would put the old roughness back unused.
  if (i < RoughnessGrid.dim(0) && j < RoughnessGrid.dim(1)) RoughnessGrid[i][j] = r;
}

}  // namespace

void OnRoughnessEditor() {
  // The Text view reads no array; the others wait for the cell list.
  if (!EngineReady()) return;
  if (WarnWithoutColumns()) return;
  if (NoColumns == 0) {
    if (RefusedWhileComputing()) return;
    InterpolateVariables();
    // The column maps made from the cells, and the blocks' column ranges
    // they number, are no edit of the user's: only looking at the editor
    // marks nothing unsaved.
    TakeReferenceOfAll();
  }
  ViewType = ViewRoughnessEditor;
  Redraw();
}

void OnSetRoughness() {
  if (!WarnWithoutColumns()) {
    CRough dialog;
    if (dialog.exec() == 1) {
      ViewState.paintRoughness = dialog.Metres();
      EditMode = 303;
    }
  }
  Redraw();
}

// The column painted is the editor's own (paintI, paintJ): the GridEditor's
// picked point, which Give coordinates moves, stays the one picked there.
void RoughnessPress(Point client) {
  if (Broughness.empty() || NoGridLinesI < 2) return;
  int i, j;
  if (!FindColumnAt(client, i, j)) return;
  if (RefusedWhileComputing()) return;
  ViewModes.paintI = i;
  ViewModes.paintJ = j;
  const int b = ViewModes.brushSize;
  if (b < 1) return;
  // The brush is held at the grid's low side only, as it always was.
  for (int pi = std::max(2, i - b + 1); pi <= std::min(NoGridLinesI, i + b - 1); ++pi)
    for (int pj = std::max(2, j - b + 1); pj <= std::min(NoGridLinesJ, j + b - 1); ++pj) PaintColumn(pi, pj);
  Redraw();
}

namespace {
const bool kDocumentRegistered = RegisterCommands(CommandMap::Document, {{32948, {OnRoughnessEditor, nullptr}}});
const bool kViewRegistered = RegisterCommands(CommandMap::View, {{32949, {OnSetRoughness, nullptr}}});
}  // namespace

}  // namespace telvo

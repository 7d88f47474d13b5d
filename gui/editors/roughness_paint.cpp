#include "gui/editors/roughness_paint.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "grid/interpolate_variables.h"
#include "gui/commands/redraw.h"
#include "gui/dialogs/crough.h"
#include "gui/dialogs/cwarning.h"
#include "gui/draw/plot_frame.h"
#include "gui/editors/mouse_editing.h"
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

// A roughness of 1e-10 m or less is none of the column's own: the next flow
// start gives such a column the base roughness ("F 16", or from the
// Strickler coefficient of "W 1"), and bedrough.t leaves it out.
bool RemovesRoughness(double r) { return !(r > 1e-10); }

// Paints column (i, j): 1 when that changed it, 0 when it held the roughness
// already (its bed column, its bottom cell and the column map), -1 for a
// column without cells.
int PaintColumn(int i, int j) {
  const int column = PaintableColumn(i, j);
  if (column == 0) return -1;
  const double r = ViewState.paintRoughness;
  const int c = ViewColumnBottom(i, j);
  const bool cell = c < Croughness.size();
  // With "F 90" 1 every flow start takes the bottom cells' roughness from
  // the column map that `bedrough` filled: the paint goes there too, or the
  // next computation would put the old roughness back unused.
  const bool map = i < RoughnessGrid.dim(0) && j < RoughnessGrid.dim(1);
  if (Broughness[column] == r && (!cell || Croughness[c] == r) && (!map || RoughnessGrid[i][j] == r)) return 0;
  Broughness[column] = r;
  if (cell) Croughness[c] = r;
  if (map) RoughnessGrid[i][j] = r;
  return 1;
}

// The status line after a paint of `columns` columns with cells around
// column (i, j) by a brush of size b, `changed` of them changed by it.
void TellPaint(int i, int j, int b, int columns, int changed) {
  const double r = ViewState.paintRoughness, cm = r * 100;
  const bool removes = RemovesRoughness(r);
  const std::string at = IndexPairName(i, j);
  const char* s = columns == 1 ? "" : "s";
  const int held = columns - changed;
  if (columns == 0) {
    SetMessageText("No column with cells under the brush at %s: nothing painted", at.c_str());
  } else if (b == 1 && changed == 1) {
    if (removes)
      SetMessageText("Column %s: its own roughness removed (%g cm), the base roughness from the next computation",
                     at.c_str(), cm);
    else
      SetMessageText("Roughness %g cm painted on column %s", cm, at.c_str());
  } else if (b == 1) {
    SetMessageText("Column %s holds %g cm already: nothing %s", at.c_str(), cm, removes ? "removed" : "painted");
  } else if (changed == 0) {
    SetMessageText("The %d column%s around %s hold%s %g cm already: nothing %s", columns, s, at.c_str(),
                   columns == 1 ? "s" : "", cm, removes ? "removed" : "painted");
  } else if (removes) {
    if (held == 0)
      SetMessageText("Own roughness removed (%g cm) from the %d column%s around %s: the base roughness from the next "
                     "computation", cm, columns, s, at.c_str());
    else
      SetMessageText("Own roughness removed (%g cm) from %d of the %d columns around %s; %d held %g cm already", cm,
                     changed, columns, at.c_str(), held, cm);
  } else if (held == 0) {
    SetMessageText("Roughness %g cm painted on the %d column%s around %s", cm, columns, s, at.c_str());
  } else {
    SetMessageText("Roughness %g cm painted on %d of the %d columns around %s; %d held it already", cm, changed,
                   columns, at.c_str(), held);
  }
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

// OK says what a press will do: a roughness of 0, which the dialog offers
// first, takes the columns' own roughness away rather than painting one.
void OnSetRoughness() {
  if (!WarnWithoutColumns()) {
    CRough dialog;
    if (dialog.exec() == 1) {
      ViewState.paintRoughness = dialog.Metres();
      EditMode = 303;
      const double cm = ViewState.paintRoughness * 100;
      if (RemovesRoughness(ViewState.paintRoughness))
        SetMessageText("Roughness paint %g cm: a press removes the columns' own roughness; they take the base "
                       "roughness at the next computation and are left out of bedrough.t", cm);
      else
        SetMessageText("Roughness paint %g cm: a press in the RoughnessEditor paints it", cm);
    }
  }
  Redraw();
}

// The column painted is the editor's own (paintI, paintJ): the GridEditor's
// picked point, which Give coordinates moves, stays the one picked there.
// Each press says what it changed; a column that holds the roughness
// already is not painted again and is counted as such.
void RoughnessPress(Point client) {
  if (Broughness.empty()) {
    SetMessageText("Nothing painted: this case keeps no column roughness (F 36, F 37, F 90, F 112 or F 115 in "
                   "control)");
    return;
  }
  int i, j;
  if (NoGridLinesI < 2 || !FindColumnAt(client, i, j)) {
    SetMessageText("No column under the press: nothing painted");
    return;
  }
  if (RefusedWhileComputing()) return;
  ViewModes.paintI = i;
  ViewModes.paintJ = j;
  const int b = ViewModes.brushSize;
  if (b < 1) {
    SetMessageText("No brush: nothing painted (the Roughness menu sets its size)");
    return;
  }
  int columns = 0, changed = 0;
  // The brush is held at the grid's low side only, as it always was.
  for (int pi = std::max(2, i - b + 1); pi <= std::min(NoGridLinesI, i + b - 1); ++pi)
    for (int pj = std::max(2, j - b + 1); pj <= std::min(NoGridLinesJ, j + b - 1); ++pj) {
      const int painted = PaintColumn(pi, pj);
      if (painted < 0) continue;
      ++columns;
      changed += painted;
    }
  TellPaint(i, j, b, columns, changed);
  Redraw();
}

namespace {
const bool kDocumentRegistered = RegisterCommands(CommandMap::Document, {{32948, {OnRoughnessEditor, nullptr}}});
const bool kViewRegistered = RegisterCommands(CommandMap::View, {{32949, {OnSetRoughness, nullptr}}});
}  // namespace

}  // namespace telvo

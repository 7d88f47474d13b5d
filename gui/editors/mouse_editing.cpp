#include "gui/editors/mouse_editing.h"

#include <cstdlib>

#include "gui/commands/redraw.h"
#include "gui/dialogs/cwarning.h"
#include "gui/draw/plot_frame.h"
#include "gui/editors/discharge_areas.h"
#include "gui/editors/geodata.h"
#include "gui/editors/roughness_paint.h"
#include "gui/plots/grid_editor_plot.h"
#include "gui/shell/desktop.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/readiness.h"
#include "gui/shell/unsaved_edits.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "model/runstate.h"

namespace telvo {

namespace {

constexpr int kPickTolerance = 5;
// The control-file reader holds at most as many.
constexpr int kMaxNoMovePoints = 19999;

bool Near(Point window, Point client, int clientHeight) {
  return std::abs(window.x - client.x) < kPickTolerance && std::abs(clientHeight - window.y - client.y) < kPickTolerance;
}

// Modes 0 and 1: the press position, then the first grid point under it.
std::optional<GridIndex> Pick(Point client) {
  ViewModes.pressX = client.x;
  ViewModes.pressY = client.y;
  ViewModes.pointPicked = 0;
  const std::optional<GridIndex> hit = FindGridPointAt(client);
  if (hit) {
    ViewModes.pointPicked = 1;
    ViewModes.pickI = hit->i;
    ViewModes.pickJ = hit->j;
  }
  return hit;
}

void AppendNoMovePoint(GridIndex g) {
  if (NoMovePointCount >= kMaxNoMovePoints) {
    ShowWarning("Error: Too many NoMovePoints, at most 19999");
    return;
  }
  if (RefusedWhileComputing()) return;
  ++NoMovePointCount;
  NoMovePointI[NoMovePointCount] = g.i;
  NoMovePointJ[NoMovePointCount] = g.j;
}

// Modes 10 to 13.  The fourth corner closes the outline, which must run
// counter-clockwise; otherwise all four are given again.
void GiveBlockCorner() {
  const WorldPoint w = ClickToWorld();
  double(&c)[4][2] = ViewState.blockCorners;
  c[EditMode - 10][0] = w.x;
  c[EditMode - 10][1] = w.y;
  ++EditMode;
  if (EditMode == 14 && !BlockCornersGiven()) {
    EditMode = 10;
    ShowWarning("Points given in the wrong direction, try again");
  }
  Redraw();
}

void PlaceSurfacePoint() {
  // Record 0 (after the last point was deleted) is written and read by no one.
  if (NoSurfacePoints >= 0 && NoSurfacePoints <= MaxSurfacePoints) {
    const WorldPoint w = ClickToWorld();
    SurfacePoints[NoSurfacePoints].x = w.x;
    SurfacePoints[NoSurfacePoints].y = w.y;
    if (NoSurfacePoints >= 1) ViewModes.surfacePointWaiting = 0;
  }
  Redraw();
}

// Every grid point under the release (lines ni - 1 and nj - 1 are the last
// scanned) is tied to the picked one, which moves onto it.
void ConnectAt(Point client, int clientHeight) {
  const int pi = ViewModes.pickI, pj = ViewModes.pickJ;
  if (!GridPointHeld(pi, pj)) return;
  for (int i = 1; i <= NoGridLinesI - 1; ++i)
    for (int j = 1; j <= NoGridLinesJ - 1; ++j) {
      if (!GridPointHeld(i, j) || (i == pi && j == pj)) continue;
      if (!Near(GridPointToWindow(i, j), client, clientHeight)) continue;
      if (NoConnections >= MaxConnections) {
        ShowWarning("Error: Too many connections, at most 200");
        return;
      }
      if (RefusedWhileComputing()) return;
      ViewModes.pointPicked = 0;
      Connections[NoConnections] = {pi, i, pj, j};
      GridX[pi][pj] = GridX[i][j];
      GridY[pi][pj] = GridY[i][j];
      ++NoConnections;
      Redraw();
    }
}

void MoveGridPoint(int i, int j, double dx, double dy) {
  if (!GridPointHeld(i, j)) return;
  GridX[i][j] += dx;
  GridY[i][j] -= dy;
}

// The picked point and its connected partners move by the mouse's way
// between press and release (screen y runs downward).
void DragTo(Point client) {
  if (RefusedWhileComputing()) return;
  const double s = ViewState.pixelScale;
  if (!(s > 0)) return;
  const double dx = (client.x - ViewModes.pressX) / s, dy = (client.y - ViewModes.pressY) / s;
  const int pi = ViewModes.pickI, pj = ViewModes.pickJ;
  MoveGridPoint(pi, pj, dx, dy);
  for (int k = 0; k < NoConnections && k < MaxConnections; ++k) {
    const Connection& c = Connections[k];
    if (c.i1 == pi && c.j1 == pj) MoveGridPoint(c.i2, c.j2, dx, dy);
    if (c.i2 == pi && c.j2 == pj) MoveGridPoint(c.i1, c.j1, dx, dy);
  }
  Redraw();
}

}  // namespace

bool BlockCornersGiven() {
  const double(&c)[4][2] = ViewState.blockCorners;
  // Twice the area of the outline, negative when it runs counter-clockwise.
  const double D = (c[1][0] - c[3][0]) * (c[0][1] - c[2][1]) - (c[1][1] - c[3][1]) * (c[0][0] - c[2][0]);
  return D < 0;
}

void StorePress(Point client, Size clientSize) {
  const double Wc = clientSize.width, Hc = clientSize.height;
  if (PrintHeight > 1 && Hc > 0) {
    ViewState.drawHeight = PrintHeight;
    ViewState.drawWidth = Wc * PrintHeight / Hc;
  } else {
    ViewState.drawWidth = Wc;
    ViewState.drawHeight = Hc;
  }
  ViewModes.clickX = client.x;
  ViewModes.clickY = clientSize.height - client.y;
}

WorldPoint ClickToWorld() {
  const ViewStateRecord& s = ViewState;
  return {(ViewModes.clickX - s.drawWidth * s.gridEdOffsetX) / (s.pixelScale + 1e-20) + s.xMin,
          (ViewModes.clickY - s.drawHeight * s.gridEdOffsetY) / (s.pixelScale + 1e-20) + s.yMin};
}

std::optional<GridIndex> FindGridPointAt(Point client) {
  const int H = TruncInt(ViewState.drawHeight);
  for (int i = 1; i <= NoGridLinesI; ++i)
    for (int j = 1; j <= NoGridLinesJ; ++j)
      if (GridPointHeld(i, j) && Near(GridPointToWindow(i, j), client, H)) return GridIndex{i, j};
  return std::nullopt;
}

namespace {

void LeftButtonDown(Point client, Size clientSize) {
  StorePress(client, clientSize);
  // A mode acts only in the editor that shows what it edits.
  const int mode = PressModeIn(ViewType);
  switch (mode) {
    case 0:
      Pick(client);
      return;
    case 1:
      if (const std::optional<GridIndex> hit = Pick(client)) AppendNoMovePoint(*hit);
      Redraw();
      return;
    case 10:
    case 11:
    case 12:
    case 13:
      GiveBlockCorner();
      return;
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
      GeodataPress(mode);
      return;
    case 30:
      PlaceSurfacePoint();
      return;
    case 101:
      DischargeAreaPress();
      return;
    case 103:
      SurfaceSourcePress();
      return;
    case 303:
      RoughnessPress(client);
      return;
    default:
      // Mode 14 waits for a block command; kNoPress and other modes have
      // no press here.
      return;
  }
}

// The release finishes what the press of the same view began: a pick.  It
// moves grid points only in the GridEditor, which draws them and names the
// connect mode; a pick in the Map or the Text view stays a pick.
void LeftButtonUp(Point client, Size clientSize) {
  const bool picking = PressModeIn(ViewType) == 0;
  if (ViewModes.pointPicked == 1 && ViewModes.connectMode == 1 && picking && ViewType == ViewGridEditor) {
    ConnectAt(client, clientSize.height);
  } else if (ViewModes.pointPicked != 0 && picking && ViewType == ViewGridEditor && ViewModes.connectMode != 1) {
    DragTo(client);
  }
}

}  // namespace

// A mouse edit is an edit like a command's (unsaved_edits.h), and the
// status line shows what it said.
void OnLButtonDown(Point client, Size clientSize) {
  NoteReferenceIfDue();
  LeftButtonDown(client, clientSize);
  NoteEdits();
  if (TheDesktop.frame) TheDesktop.frame->ShowStatusText();
}

void OnLButtonUp(Point client, Size clientSize) {
  NoteReferenceIfDue();
  LeftButtonUp(client, clientSize);
  NoteEdits();
  if (TheDesktop.frame) TheDesktop.frame->ShowStatusText();
}

}  // namespace telvo

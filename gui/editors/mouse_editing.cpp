#include "gui/editors/mouse_editing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gui/commands/redraw.h"
#include "gui/dialogs/cwarning.h"
#include "gui/draw/plot_frame.h"
#include "gui/editors/discharge_areas.h"
#include "gui/editors/surface_source_areas.h"
#include "gui/editors/geodata.h"
#include "gui/editors/roughness_paint.h"
#include "gui/plots/grid_editor_plot.h"
#include "gui/shell/desktop.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/readiness.h"
#include "gui/shell/unsaved_edits.h"
#include "gui/shell/xlib_records.h"
#include "gui/view/mode_captions.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "model/no_move_points.h"
#include "model/runstate.h"

namespace telvo {

namespace {

constexpr int kPickTolerance = 5;
// The control-file reader holds at most as many.
constexpr int kMaxNoMovePoints = 19999;

bool Near(Point window, Point client, int clientHeight) {
  return std::abs(window.x - client.x) < kPickTolerance && std::abs(clientHeight - window.y - client.y) < kPickTolerance;
}

// A window point within the pick's reach of the last press (clickX, clickY,
// pixels above the bottom edge): a press on it.
bool UnderThePress(Point window) {
  return std::abs(window.x - ViewModes.clickX) < kPickTolerance && std::abs(window.y - ViewModes.clickY) < kPickTolerance;
}

std::string PointName(GridIndex g) { return IndexPairName(g.i, g.j); }

// "(6,3), (7,3)".
std::string PointNames(const std::vector<GridIndex>& points) {
  std::string names;
  for (const GridIndex& g : points) names += (names.empty() ? "" : ", ") + PointName(g);
  return names;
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

// Mode 0 in every view: the point picked, or, for a press beside the grid
// points, that the pick made earlier stands (Give coordinates acts on it).
void PickAndSay(Point client) {
  if (const std::optional<GridIndex> hit = Pick(client)) {
    if (ViewModes.connectMode == 1 && ViewType == ViewGridEditor)
      SetMessageText("Grid point %s picked: a release on another grid point connects the two", PointName(*hit).c_str());
    else
      SetMessageText("Grid point %s picked", PointName(*hit).c_str());
  } else if (ViewModes.pickI >= 1 && GridPointHeld(ViewModes.pickI, ViewModes.pickJ)) {
    SetMessageText("No grid point under the press: nothing picked; %s stays picked",
                   IndexPairName(ViewModes.pickI, ViewModes.pickJ).c_str());
  } else {
    SetMessageText("No grid point under the press: nothing picked");
  }
}

// A grid point the list holds already is not appended again: the generators
// fix it once, and Sector refuses the same point as both of the last two.
void AppendNoMovePoint(GridIndex g) {
  if (const int k = NoMovePointAt(g.i, g.j)) {
    SetMessageText("Grid point %s is NoMovePoint %d already: nothing added", PointName(g).c_str(), k);
    return;
  }
  if (NoMovePointCount >= kMaxNoMovePoints) {
    ShowWarning("Error: Too many NoMovePoints, at most 19999");
    return;
  }
  if (RefusedWhileComputing()) return;
  ++NoMovePointCount;
  NoMovePointI[NoMovePointCount] = g.i;
  NoMovePointJ[NoMovePointCount] = g.j;
  SetMessageText("Grid point %s made NoMovePoint %d", PointName(g).c_str(), NoMovePointCount);
}

// Modes 10 to 13.  A press on a corner given before in this round is not
// taken: the outline would have a side of no length.  The fourth corner
// closes the outline, which must run counter-clockwise; otherwise all four
// are given again.
void GiveBlockCorner() {
  double(&c)[4][2] = ViewState.blockCorners;
  const int k = EditMode - 10;
  for (int m = 0; m < k; ++m)
    if (UnderThePress(EditorWorldToWindow(c[m][0], c[m][1]))) {
      SetMessageText("Corner %d of 4 not taken: corner %d is there; click corner %d elsewhere", k + 1, m + 1, k + 1);
      return;
    }
  const WorldPoint w = ClickToWorld();
  c[k][0] = w.x;
  c[k][1] = w.y;
  ++EditMode;
  if (EditMode < 14) {
    SetMessageText("Corner %d of 4 given at (%.2f, %.2f) m; click corner %d (counter-clockwise)", k + 1, w.x, w.y,
                   k + 2);
  } else if (BlockCornersGiven()) {
    SetMessageText("Corner 4 of 4 given: Blocks > Size block or Resize block lays the block on them");
  } else {
    EditMode = 10;
    ShowWarning("Points given in the wrong direction, try again");
  }
  Redraw();
}

// Mode 30 places the last surface point, the one Set Surfacepoint added, and
// every further press moves it.  Not onto another surface point (within the
// pick's reach of its marker): two points at one place give the surface
// triangles of no area.
void PlaceSurfacePoint() {
  const int n = NoSurfacePoints;
  if (n < 1 || n > MaxSurfacePoints) {
    // Record 0 (after the last point was deleted) is written and read by no one.
    if (n == 0) {
      const WorldPoint w = ClickToWorld();
      SurfacePoints[0].x = w.x;
      SurfacePoints[0].y = w.y;
    }
    SetMessageText("No surface point to place: Define > Set Surfacepoint gives one first; the press placed nothing");
    Redraw();
    return;
  }
  const bool waiting = SurfacePointWaiting();
  for (int k = 1; k < n; ++k)
    if (UnderThePress(EditorWorldToWindow(SurfacePoints[k].x, SurfacePoints[k].y))) {
      SetMessageText("Surface point %d not %s: surface point %d is there; click it elsewhere", n,
                     waiting ? "placed" : "moved", k);
      return;
    }
  const WorldPoint w = ClickToWorld();
  SurfacePoint& p = SurfacePoints[n];
  if (!waiting && p.x == w.x && p.y == w.y) {
    SetMessageText("Surface point %d is at (%.2f, %.2f) m already: nothing moved", n, w.x, w.y);
    return;
  }
  p.x = w.x;
  p.y = w.y;
  ViewModes.surfacePointWaiting = 0;
  SetMessageText("Surface point %d %s (%.2f, %.2f) m, level %g m", n, waiting ? "placed at" : "moved to", w.x, w.y, p.z);
  Redraw();
}

// Whether grid points a and b are tied by a connection, either way round.
bool Connected(GridIndex a, GridIndex b) {
  for (int k = 0; k < NoConnections && k < MaxConnections; ++k) {
    const Connection& c = Connections[k];
    if ((c.i1 == a.i && c.j1 == a.j && c.i2 == b.i && c.j2 == b.j) ||
        (c.i1 == b.i && c.j1 == b.j && c.i2 == a.i && c.j2 == a.j))
      return true;
  }
  return false;
}

// Every grid point under the release (lines ni - 1 and nj - 1 are the last
// scanned) is tied to the picked one, which moves onto it; one tied to it
// already is not tied again (a drag would move it twice as far).  The status
// says how far the picked point moved and where it stands: the move is an
// edit of the grid as a drag's is.
void ConnectAt(Point client, int clientHeight) {
  const GridIndex picked{ViewModes.pickI, ViewModes.pickJ};
  if (!GridPointHeld(picked.i, picked.j)) return;
  const double x0 = GridX[picked.i][picked.j], y0 = GridY[picked.i][picked.j];
  std::vector<GridIndex> added, held;
  for (int i = 1; i <= NoGridLinesI - 1; ++i)
    for (int j = 1; j <= NoGridLinesJ - 1; ++j) {
      if (!GridPointHeld(i, j) || (i == picked.i && j == picked.j)) continue;
      if (!Near(GridPointToWindow(i, j), client, clientHeight)) continue;
      if (Connected(picked, {i, j})) {
        ViewModes.pointPicked = 0;
        held.push_back({i, j});
        continue;
      }
      if (NoConnections >= MaxConnections) {
        ShowWarning("Error: Too many connections, at most 200");
        return;
      }
      if (RefusedWhileComputing()) return;
      ViewModes.pointPicked = 0;
      Connections[NoConnections] = {picked.i, i, picked.j, j};
      GridX[picked.i][picked.j] = GridX[i][j];
      GridY[picked.i][picked.j] = GridY[i][j];
      ++NoConnections;
      added.push_back({i, j});
      Redraw();
    }
  const std::string name = PointName(picked);
  const std::string already = held.empty() ? "" : "; connected to " + PointNames(held) + " already";
  const double x = GridX[picked.i][picked.j], y = GridY[picked.i][picked.j];
  if (!added.empty() && (x != x0 || y != y0))
    SetMessageText("Grid point %s moved %.2f m onto %s, to (%.2f, %.2f) m, and connected to %s%s", name.c_str(),
                   std::hypot(x - x0, y - y0), PointName(added.back()).c_str(), x, y,
                   added.size() == 1 ? "it" : PointNames(added).c_str(), already.c_str());
  else if (!added.empty())
    SetMessageText("Grid point %s connected to %s, on which it stands at (%.2f, %.2f) m%s", name.c_str(),
                   PointNames(added).c_str(), x, y, already.c_str());
  else if (!held.empty())
    SetMessageText("Grid point %s is connected to %s already: nothing added", name.c_str(), PointNames(held).c_str());
  else
    SetMessageText("No other grid point under the release: nothing connected");
}

bool MoveGridPoint(GridIndex g, double dx, double dy) {
  if (!GridPointHeld(g.i, g.j)) return false;
  GridX[g.i][g.j] += dx;
  GridY[g.i][g.j] -= dy;
  return true;
}

// The picked point and its connected partners move by the mouse's way
// between press and release (screen y runs downward), each partner once
// however often the table ties it.  A release where the press was is a
// click: the pick alone.
void DragTo(Point client) {
  const double s = ViewState.pixelScale;
  if (!(s > 0)) return;
  if (client.x == ViewModes.pressX && client.y == ViewModes.pressY) return;
  if (RefusedWhileComputing()) return;
  const double dx = (client.x - ViewModes.pressX) / s, dy = (client.y - ViewModes.pressY) / s;
  const GridIndex picked{ViewModes.pickI, ViewModes.pickJ};
  std::vector<GridIndex> partners;
  for (int k = 0; k < NoConnections && k < MaxConnections; ++k) {
    const Connection& c = Connections[k];
    GridIndex partner{-1, -1};
    if (c.i1 == picked.i && c.j1 == picked.j) partner = {c.i2, c.j2};
    if (c.i2 == picked.i && c.j2 == picked.j) partner = {c.i1, c.j1};
    if (partner.i >= 0 && !(partner == picked) && std::find(partners.begin(), partners.end(), partner) == partners.end())
      partners.push_back(partner);
  }
  MoveGridPoint(picked, dx, dy);
  int moved = 0;
  for (const GridIndex& g : partners) moved += MoveGridPoint(g, dx, dy);
  const std::string name = PointName(picked);
  const bool held = GridPointHeld(picked.i, picked.j);
  const double x = held ? GridX[picked.i][picked.j] : 0.0, y = held ? GridY[picked.i][picked.j] : 0.0;
  if (moved == 0)
    SetMessageText("Grid point %s moved by (%.2f, %.2f) m to (%.2f, %.2f) m", name.c_str(), dx, -dy, x, y);
  else
    SetMessageText("Grid point %s moved by (%.2f, %.2f) m to (%.2f, %.2f) m with %d connected point%s", name.c_str(),
                   dx, -dy, x, y, moved, moved == 1 ? "" : "s");
  Redraw();
}

}  // namespace

std::string IndexPairName(int i, int j) {
  char text[32];
  std::snprintf(text, sizeof text, "(%d,%d)", i, j);
  return text;
}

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
      PickAndSay(client);
      return;
    case 1:
      if (const std::optional<GridIndex> hit = Pick(client))
        AppendNoMovePoint(*hit);
      else
        SetMessageText("No grid point under the press: no NoMovePoint added");
      Redraw();
      return;
    case 10:
    case 11:
    case 12:
    case 13:
      GiveBlockCorner();
      return;
    case 14:
      // The corners wait for a block command; nothing to redraw.
      SetMessageText(
          "The four corners are given: Size block or Resize block lays the block on them; the press changed nothing");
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
    case kNoPress:
      SetMessageText("Here a press changes nothing: the %s mode acts in the %s", EditModeName(EditMode),
                     EditorName(EditorOfMode(EditMode)));
      return;
    default:
      // Other modes have no press.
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

// A mouse edit is an edit like a command's (unsaved_edits.h), and its text
// in the status line is a command's: the next command or press clears it as
// it starts, so that it does not stand under what that one did (a press
// made NoMovePoint 3, Delete NoMovePoint deletes it).  A release finishes
// its press and keeps the press's text unless it says its own.
void OnLButtonDown(Point client, Size clientSize) {
  NoteReferenceIfDue();
  if (TheDesktop.frame) TheDesktop.frame->BeforeCommand();
  LeftButtonDown(client, clientSize);
  NoteEdits();
  if (TheDesktop.frame) TheDesktop.frame->AfterCommand();
  ReleaseXlibRecords();
}

void OnLButtonUp(Point client, Size clientSize) {
  NoteReferenceIfDue();
  if (TheDesktop.frame) TheDesktop.frame->ContinueCommand();
  LeftButtonUp(client, clientSize);
  NoteEdits();
  if (TheDesktop.frame) TheDesktop.frame->AfterCommand();
  ReleaseXlibRecords();
}

}  // namespace telvo

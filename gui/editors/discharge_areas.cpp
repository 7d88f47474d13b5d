#include "gui/editors/discharge_areas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui/commands/command_guard.h"
#include "gui/commands/discharge_group.h"
#include "gui/commands/redraw.h"
#include "gui/dialogs/cdischarg.h"
#include "gui/dialogs/csurfdis.h"
#include "gui/dialogs/cwarning.h"
#include "gui/draw/plot_frame.h"
#include "gui/plots/column_walk.h"
#include "gui/shell/router.h"
#include "gui/view/mode_captions.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "model/repeated_entries.h"
#include "model/runstate.h"

namespace telvo {

namespace {

constexpr char kChooseGroup[] = "Error: choose a discharge group first (Side discharge, Group no.)";
// A face count above these, after a face a press added, is reported once.
constexpr int kAreaThreshold = 999999, kSeriesThreshold = 99999;

// Sides 1 to 4: the neighbour that must be missing, the face, and the two
// corners of the plan edge.
const Array1<int>* const kNeighbour[4] = {&Ccells, &Ccelle, &Ccelln, &Ccellw};
const Array1<int>* const kFace[4] = {&Csurfs, &Csurfe, &Csurfn, &Csurfw};
const Array1<int>* const kCorner[4] = {&Cpoint1, &Cpoint2, &Cpoint3, &Cpoint4};
// The next column of a series, along the boundary.
const Array1<int>* const kAlong[4] = {&Ccelle, &Ccelln, &Ccellw, &Ccells};

bool PointListed(int pt) { return pt >= 0 && pt < Pointx.size() && pt < Pointy.size(); }

// Entry c of a cell array, 0 outside it.
int At(const Array1<int>& a, int c) { return c >= 0 && c < a.size() ? a[c] : 0; }

// A cell whose side arrays and corners are all held.
bool SidesHeld(int c) {
  if (!IsListedCell(c)) return false;
  for (int s = 0; s < 4; ++s)
    if (c >= kNeighbour[s]->size() || c >= kFace[s]->size() || c >= kCorner[s]->size() ||
        !PointListed((*kCorner[s])[c]))
      return false;
  return true;
}

// The press's window point of corner point p, not truncated.
void CornerWindow(int p, double& X, double& Y) {
  const ViewStateRecord& v = ViewState;
  X = (Pointx[p] - v.xMin) * v.pixelScale + v.dischargeEdOffsetX * v.drawWidth;
  Y = (Pointy[p] - v.yMin) * v.pixelScale + v.dischargeEdOffsetY * v.drawHeight;
}

// Whether group g has a point at the side whose plan midpoint is (x, y):
// the mapping of the groups onto the faces takes a point within about 3 mm
// of a side's midpoint for that side.
bool PointAt(const DischargeGroup& group, double x, double y) {
  const int n = std::clamp(group.NoPoints, 0, MaxGroupPoints);
  for (int k = 0; k < n; ++k) {
    const double dx = group.X[k] - x, dy = group.Y[k] - y;
    if (dx * dx + dy * dy < 1e-5) return true;
  }
  return false;
}

// The plan midpoint of side s of cell c.
void SideMidpoint(int c, int s, double& x, double& y) {
  const int a = (*kCorner[s])[c], b = (*kCorner[(s + 1) % 4])[c];
  x = (Pointx[a] + Pointx[b]) / 2;
  y = (Pointy[a] + Pointy[b]) / 2;
}

// What one press did: the faces and points it added, its columns, those
// the group held whole already and those without a cell at its levels.
struct PressReport {
  bool threshold = false, full = false;
  int faces = 0, points = 0;
  std::vector<int> added, held, noLevel;  // top cells
};

void RefuseFull(const char* what, int group, int room) {
  char text[120];
  std::snprintf(text, sizeof text, "Error: Too many %s for discharge group no. %d, at most %d", what, group, room);
  ShowWarning(text);
}

// The side-s faces of the column down from top cell c that group g takes:
// the levels from LevelFrom to LevelTo, the top cell being level
// NoGridLinesK.
std::vector<int> ColumnFaces(const DischargeGroup& group, int c, int s) {
  std::vector<int> faces;
  const int nk = NoGridLinesK;
  for (int k = nk; k >= 1; --k) {
    const int cell = c - (nk - k);
    if (!IsListedCell(cell)) break;
    if (group.LevelFrom <= k && k <= group.LevelTo) faces.push_back(At(*kFace[s], cell));
    if (CellBelow(cell) == 0) break;
  }
  return faces;
}

// Drops from `faces` (one column's, a few) those the group holds: one pass
// over the group's list, which may hold a million.
void RemoveHeld(const DischargeGroup& group, std::vector<int>& faces) {
  std::vector<int> wanted = faces;
  std::sort(wanted.begin(), wanted.end());
  std::vector<int> held;
  const int n = std::clamp(group.NoSurfaces, 0, MaxGroupSurfaces);
  for (int k = 0; k < n; ++k)
    if (std::binary_search(wanted.begin(), wanted.end(), group.Surfaces[k])) held.push_back(group.Surfaces[k]);
  std::sort(held.begin(), held.end());
  std::erase_if(faces, [&held](int face) { return std::binary_search(held.begin(), held.end(), face); });
}

// One area of group g at side s of the column of top cell c: the faces of
// the column at the group's levels that the group lacks, and the side's
// midpoint when no point of the group lies there yet.  The mapping of the
// groups lists a column's faces once for each point at it, and each listing
// takes a share of the group's discharge: a second point at a column, or a
// face listed twice, would give it a second share.  A column without a cell
// at the group's levels adds nothing, not even its point.  False when the
// group's tables are full: the press adds nothing more.
bool AddArea(int g, int c, int s, int threshold, PressReport& report) {
  DischargeGroup& group = DischargeGroups[g];
  // A count below 0 (from a file) has no slot to append at.
  if (group.NoPoints < 0 || group.NoSurfaces < 0) return false;
  std::vector<int> faces = ColumnFaces(group, c, s);
  if (faces.empty()) {
    report.noLevel.push_back(c);
    return true;
  }
  RemoveHeld(group, faces);
  double x, y;
  SideMidpoint(c, s, x, y);
  const bool point = !PointAt(group, x, y);
  if (faces.empty() && !point) {
    report.held.push_back(c);
    return true;
  }
  if (point && group.NoPoints >= MaxGroupPoints) {
    RefuseFull("points", g, MaxGroupPoints);
    report.full = true;
    return false;
  }
  if (!faces.empty() && group.NoSurfaces >= MaxGroupSurfaces) {
    RefuseFull("faces", g, MaxGroupSurfaces);
    report.full = true;
    return false;
  }
  report.added.push_back(c);
  if (point) {
    const int n = group.NoPoints++;
    group.X[n] = x;
    group.Y[n] = y;
    ++report.points;
  }
  for (int face : faces) {
    if (group.NoSurfaces >= MaxGroupSurfaces) {
      RefuseFull("faces", g, MaxGroupSurfaces);
      report.full = true;
      return false;
    }
    group.Surfaces[group.NoSurfaces++] = face;
    ++report.faces;
    if (group.NoSurfaces > threshold && !report.threshold) {
      report.threshold = true;
      ShowWarning("Too many points in section, recompile");
    }
  }
  return true;
}

// "1 face", "10 faces".
std::string Counted(int n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

std::string ColumnsNamed(const std::vector<int>& cells) {
  std::vector<std::string> names;
  for (int c : cells) names.push_back(ColumnName(c));
  return ColumnList(names);
}

// The status line after a press that found a side: what it added and at
// which columns ("10 faces and 1 point added to group 3: column (21,2)"),
// then why it added nothing at the others ("column (2,4) is in group 1
// already", "column (22,2) has no cell at group 3's levels 200 to 300");
// "nothing added: " and the reasons where it added none.
void TellPress(int g, const PressReport& report) {
  const DischargeGroup& group = DischargeGroups[g];
  std::vector<std::string> parts;
  if (!report.held.empty())
    parts.push_back(ColumnsNamed(report.held) + (report.held.size() == 1 ? " is" : " are") + " in group " +
                    std::to_string(g) + " already");
  if (!report.noLevel.empty())
    parts.push_back(ColumnsNamed(report.noLevel) + (report.noLevel.size() == 1 ? " has" : " have") +
                    " no cell at group " + std::to_string(g) + "'s levels " + std::to_string(group.LevelFrom) +
                    " to " + std::to_string(group.LevelTo));
  if (report.full) parts.push_back("group " + std::to_string(g) + "'s tables are full");
  std::string text;
  if (!report.added.empty())
    text = Counted(report.faces, "face") + " and " + Counted(report.points, "point") + " added to group " +
           std::to_string(g) + ": " + ColumnsNamed(report.added);
  else
    text = "nothing added";
  for (size_t k = 0; k < parts.size(); ++k) text += (k == 0 && report.added.empty() ? ": " : "; ") + parts[k];
  SetMessageText("%s", text.c_str());
}

// The top of c's column, then the neighbour along side s's boundary.
int NextInSeries(int c, int s) {
  for (int steps = 0; IsListedCell(c) && CellAbove(c) > 0 && steps < NoCells; ++steps) c = CellAbove(c);
  return At(*kAlong[s], c);
}

// ------------------------------------------------------- the last press --

// What a press added to a group, so that Remove last area takes it back
// whole: the counts before it, and the faces and points it appended.  Each
// group keeps the records of its presses, the last on top, as long as its
// lists end with what they added.
struct PressRecord {
  int facesBefore = 0, pointsBefore = 0;
  std::vector<int> faces;
  std::vector<double> x, y;
  std::vector<int> columns;  // top cells
};
std::vector<PressRecord> Presses[NoDischargeGroupRecords];

// The record still describes the ends of the group's lists: nothing has
// replaced them since (a read of the grid file, a mapping of the group onto
// new faces, Remove all areas).
bool RecordFits(const DischargeGroup& group, const PressRecord& r) {
  const int faces = r.facesBefore + (int)r.faces.size(), points = r.pointsBefore + (int)r.x.size();
  if (group.NoSurfaces != faces || group.NoPoints != points || r.facesBefore < 0 || r.pointsBefore < 0 ||
      faces > MaxGroupSurfaces || points > MaxGroupPoints)
    return false;
  for (size_t k = 0; k < r.faces.size(); ++k)
    if (group.Surfaces[r.facesBefore + (int)k] != r.faces[k]) return false;
  for (size_t k = 0; k < r.x.size(); ++k)
    if (group.X[r.pointsBefore + (int)k] != r.x[k] || group.Y[r.pointsBefore + (int)k] != r.y[k]) return false;
  return true;
}

// The records of group g, dropped where the last no longer fits: an older
// one cannot fit then either.
std::vector<PressRecord>& FittingPresses(int g) {
  std::vector<PressRecord>& presses = Presses[g];
  if (!presses.empty() && !RecordFits(DischargeGroups[g], presses.back())) presses.clear();
  return presses;
}

void KeepPress(int g, int facesBefore, int pointsBefore, const PressReport& report) {
  const DischargeGroup& group = DischargeGroups[g];
  if (report.added.empty()) return;
  PressRecord r;
  r.facesBefore = facesBefore;
  r.pointsBefore = pointsBefore;
  r.faces.assign(group.Surfaces + facesBefore, group.Surfaces + group.NoSurfaces);
  r.x.assign(group.X + pointsBefore, group.X + group.NoPoints);
  r.y.assign(group.Y + pointsBefore, group.Y + group.NoPoints);
  r.columns = report.added;
  Presses[g].push_back(std::move(r));
}

// The boundary side (top cell and side 0..3) whose plan midpoint lies
// within the mapping's reach of (x, y), the nearest; false where none does.
bool SideAtPoint(double x, double y, int& cell, int& side) {
  double best = 1e-5;
  cell = 0;
  for (int c = 1; IsListedCell(c); ++c) {
    if (At(Ccellt, c) != 0 || At(Ctype, c) == 1 || !SidesHeld(c)) continue;
    for (int s = 0; s < 4; ++s) {
      if ((*kNeighbour[s])[c] != 0) continue;
      double mx, my;
      SideMidpoint(c, s, mx, my);
      const double d = (x - mx) * (x - mx) + (y - my) * (y - my);
      if (d < best) {
        best = d;
        cell = c;
        side = s;
      }
    }
  }
  return cell != 0;
}

// The top cell and side (0..3) of the column side that face f lies on.
bool SideOfFace(int f, int& cell, int& side) {
  const int c = FaceCell(f);
  if (c == 0 || !SidesHeld(c)) return false;
  for (int s = 0; s < 4; ++s)
    if ((*kFace[s])[c] == f) {
      cell = TopCellOf(c);
      side = s;
      return cell != 0;
    }
  return false;
}

// Every side-s face of the column of top cell c, whatever the levels.
std::vector<int> AllColumnFaces(int c, int s) {
  std::vector<int> faces;
  for (int cell = c, steps = 0; IsListedCell(cell) && steps < kMaxWalkSteps; cell = CellBelow(cell), ++steps)
    faces.push_back(At(*kFace[s], cell));
  std::sort(faces.begin(), faces.end());
  return faces;
}

// Without a record of the press (a group read from the grid file, or mapped
// anew since): the last area is the group's last point, or without points
// its last face, with the faces of that column side at the end of its list.
void RemoveLastAreaOfLists(int g) {
  DischargeGroup& group = DischargeGroups[g];
  const int points = std::min(group.NoPoints, MaxGroupPoints), faces = std::min(group.NoSurfaces, MaxGroupSurfaces);
  if (points <= 0 && faces <= 0) {
    SetMessageText("nothing removed: group %d has no areas", g);
    return;
  }
  int cell = 0, side = 0;
  const bool found = points > 0 ? SideAtPoint(group.X[points - 1], group.Y[points - 1], cell, side)
                                : SideOfFace(group.Surfaces[faces - 1], cell, side);
  int removedFaces = 0;
  if (found) {
    const std::vector<int> column = AllColumnFaces(cell, side);
    while (faces - removedFaces > 0 &&
           std::binary_search(column.begin(), column.end(), group.Surfaces[faces - removedFaces - 1]))
      ++removedFaces;
  } else if (points <= 0) {
    // A face of no column side: that face alone.
    removedFaces = 1;
  }
  group.NoSurfaces = faces - removedFaces;
  if (points > 0) group.NoPoints = points - 1;
  const std::string where = found ? ": " + ColumnList({ColumnName(cell)}) : "";
  SetMessageText("%s and %s removed from group %d%s", Counted(removedFaces, "face").c_str(),
                 Counted(points > 0 ? 1 : 0, "point").c_str(), g, where.c_str());
}

void RemoveLastArea(int g) {
  std::vector<PressRecord>& presses = FittingPresses(g);
  if (presses.empty()) {
    RemoveLastAreaOfLists(g);
    return;
  }
  const PressRecord r = std::move(presses.back());
  presses.pop_back();
  DischargeGroup& group = DischargeGroups[g];
  group.NoSurfaces = r.facesBefore;
  group.NoPoints = r.pointsBefore;
  SetMessageText("%s and %s removed from group %d: %s", Counted((int)r.faces.size(), "face").c_str(),
                 Counted((int)r.x.size(), "point").c_str(), g, ColumnsNamed(r.columns).c_str());
}

void RemoveAllAreas(int g) {
  DischargeGroup& group = DischargeGroups[g];
  Presses[g].clear();
  const int faces = std::max(group.NoSurfaces, 0), points = std::max(group.NoPoints, 0);
  // A negative count stays as it is.
  if (group.NoSurfaces > 0) group.NoSurfaces = 0;
  if (group.NoPoints > 0) group.NoPoints = 0;
  if (faces == 0 && points == 0)
    SetMessageText("nothing removed: group %d has no areas", g);
  else
    SetMessageText("%s and %s removed from group %d: all its areas", Counted(faces, "face").c_str(),
                   Counted(points, "point").c_str(), g);
}

// A change of the current group's record (1 to 9), under the guard; false
// when refused.
bool ChangeCurrentGroup(const std::function<void(int group)>& change) {
  CommandGuard guard;
  if (!guard.Held()) return false;
  const int g = ViewModes.dischargeGroup;
  if (!StorableDischargeGroup(g)) {
    ShowWarning(kChooseGroup);
    return false;
  }
  change(g);
  return true;
}

}  // namespace

BoundarySide FindBoundarySide() {
  BoundarySide best;
  double bestD = 1e8;
  const double cx = ViewModes.clickX, cy = ViewModes.clickY;
  for (int c = 1; IsListedCell(c); ++c) {
    if (At(Ccellt, c) != 0 || At(Ctype, c) == 1 || !SidesHeld(c)) continue;
    for (int s = 0; s < 4; ++s) {
      if ((*kNeighbour[s])[c] != 0) continue;
      double x1, y1, x2, y2;
      CornerWindow((*kCorner[s])[c], x1, y1);
      CornerWindow((*kCorner[(s + 1) % 4])[c], x2, y2);
      const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
      const double d = (cx - mx) * (cx - mx) + (cy - my) * (cy - my);
      if (d < 50 && d < bestD) {
        bestD = d;
        best = {c, s + 1, (*kFace[s])[c]};
      }
    }
  }
  return best;
}

void DischargeAreaPress() {
  const bool pressed = ChangeCurrentGroup([](int g) {
    const BoundarySide hit = FindBoundarySide();
    ViewModes.dischargeEdFace = hit.face;
    if (hit.cell == 0) {
      SetMessageText("No boundary side within reach of the press: nothing added");
      return;
    }
    // The records of earlier presses hold only while the lists end with
    // what they added.
    FittingPresses(g);
    const DischargeGroup& group = DischargeGroups[g];
    const int facesBefore = group.NoSurfaces, pointsBefore = group.NoPoints;
    PressReport report;
    const int s = hit.side - 1;
    if (ViewModes.seriesLength == 0) {
      AddArea(g, hit.cell, s, kAreaThreshold, report);
    } else {
      // The side stays; the next column is not tested to lie on the boundary.
      int c = hit.cell;
      for (int m = 1; m <= ViewModes.seriesLength; ++m) {
        if (c <= 0 || !SidesHeld(c)) break;
        if (!AddArea(g, c, s, kSeriesThreshold, report)) break;
        c = NextInSeries(c, s);
      }
    }
    KeepPress(g, facesBefore, pointsBefore, report);
    TellPress(g, report);
  });
  if (pressed) Redraw();
}

void SurfaceSourcePress() {
  CommandGuard guard;
  if (!guard.Held()) return;
  const int r = ViewModes.surfaceSource;
  const ViewStateRecord& v = ViewState;
  int best = 0;
  double bestD = 100000;
  for (int c = 1; IsListedCell(c); ++c) {
    if (At(Ccellt, c) != 0 || c >= Cxcenter.size() || c >= Cycenter.size()) continue;
    const int X = TruncInt((Cxcenter[c] - v.xMin) * v.pixelScale + v.dischargeEdOffsetX * v.drawWidth);
    const int Y = TruncInt((Cycenter[c] - v.yMin) * v.pixelScale + v.dischargeEdOffsetY * v.drawHeight);
    const double d = std::fabs((double)ViewModes.clickX - X) + std::fabs((double)ViewModes.clickY - Y);
    if (d < bestD) {
      bestD = d;
      best = c;
    }
  }
  if (best == 0) {
    SetMessageText("nothing added: no top cell to add");
  } else if (r < 0 || r >= NoSurfSourceRecords) {
    SetMessageText("nothing added: no surface source %d (0 to %d)", r, NoSurfSourceRecords - 1);
  } else {
    SurfSource& source = SurfSources[r];
    // A cell listed twice would take a second share of the source.
    if (SourceCellCount(r, best) > 0) {
      SetMessageText("nothing added: column %s (cell %d) is in surface source %d already", ColumnName(best).c_str(),
                     best, r);
    } else if (source.NoCells >= MaxSurfSourceCells || source.NoCells < 0) {
      char text[100];
      std::snprintf(text, sizeof text, "Error: Too many cells for surface source %d, at most %d", r,
                    MaxSurfSourceCells);
      if (source.NoCells >= MaxSurfSourceCells) ShowWarning(text);
      SetMessageText("nothing added: surface source %d holds %d cells, at most %d", r, source.NoCells,
                     MaxSurfSourceCells);
    } else {
      source.Cells[++source.NoCells] = best;
      SetMessageText("column %s (cell %d) added to surface source %d", ColumnName(best).c_str(), best, r);
    }
  }
  Redraw();
}

namespace {

// ------------------------------------------------------------ commands --

void SetAreaMode(int mode, int series, const char* command) {
  EditMode = mode;
  ViewModes.seriesLength = series;
  SayAreaMode(command);
  Redraw();
}

// Modes below 101 become 101; 103 and 303 stay, and nothing is removed.
void OnRemoveAreas(bool all) {
  if (EditMode < 101) EditMode = 101;
  if (EditMode == 101)
    ChangeCurrentGroup([all](int group) {
      if (all)
        RemoveAllAreas(group);
      else
        RemoveLastArea(group);
    });
  else
    SetMessageText("nothing removed: the %s mode takes the presses (Side discharge > Add areas arms the areas)",
                   EditModeName(EditMode));
  Redraw();
}

void OnDischargeValues() {
  CommandGuard guard;
  if (!guard.Held()) return;
  CDischarg dialog;
  if (dialog.exec() == 1) StoreDischargeDialog(dialog);
}

// The dialog shows the record's values, so OK stores what it shows; OK
// also arms the adding of cells to that record.  Cancel changes nothing,
// not even the mode.
void OnSourceValues() {
  CommandGuard guard;
  if (!guard.Held()) return;
  CSurfDis dialog;
  const int r = ViewModes.surfaceSource;
  if (dialog.exec() != 1) return;
  EditMode = 103;
  if (r >= 0 && r < NoSurfSourceRecords) {
    SurfSources[r].Component = dialog.component;
    SurfSources[r].Discharge = dialog.discharge;
  }
  SayAreaMode("Surface source values stored");
  Redraw();
}

void OnRemoveSourceCell() {
  if (EditMode == 103) {
    CommandGuard guard;
    const int r = ViewModes.surfaceSource;
    if (!guard.Held()) return;
    if (r < 0 || r >= NoSurfSourceRecords) {
      SetMessageText("nothing removed: no surface source %d (0 to %d)", r, NoSurfSourceRecords - 1);
    } else if (SurfSources[r].NoCells <= 0) {
      SetMessageText("nothing removed: surface source %d has no cells", r);
    } else {
      SurfSource& source = SurfSources[r];
      const int c = source.NoCells <= MaxSurfSourceCells ? source.Cells[source.NoCells] : 0;
      --source.NoCells;
      SetMessageText("column %s (cell %d) removed from surface source %d", ColumnName(c).c_str(), c, r);
    }
  } else {
    SetMessageText("nothing removed: Remove last area of the surface source acts in its mode (Surface source > "
                   "Add areas)");
  }
  Redraw();
}

const bool kAreaCommands = RegisterCommands(
    CommandMap::View,
    {
        // Side discharge.
        {32837, {OnDischargeValues, nullptr}},
        {32838, {[] { SetAreaMode(101, 0, "Add areas"); }, nullptr}},
        {32980, {[] { SetAreaMode(101, 10, "Add area series 10"); }, nullptr}},
        {33005, {[] { SetAreaMode(101, 100, "Add area series 100"); }, nullptr}},
        {32839, {[] { OnRemoveAreas(false); }, nullptr}},
        {33004, {[] { OnRemoveAreas(true); }, nullptr}},
        // Surface source.
        {32848, {OnSourceValues, nullptr}},
        // The editor names the mode at once.
        {32849, {[] { SetAreaMode(103, ViewModes.seriesLength, "Surface source Add areas"); }, nullptr}},
        {32850, {OnRemoveSourceCell, nullptr}},
    });

}  // namespace

}  // namespace telvo

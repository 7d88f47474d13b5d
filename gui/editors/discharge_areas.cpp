#include "gui/editors/discharge_areas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "gui/commands/command_guard.h"
#include "gui/commands/discharge_group.h"
#include "gui/commands/redraw.h"
#include "gui/dialogs/cdischarg.h"
#include "gui/dialogs/csurfdis.h"
#include "gui/dialogs/cwarning.h"
#include "gui/draw/plot_frame.h"
#include "gui/plots/column_walk.h"
#include "gui/plots/discharge_editor_plot.h"
#include "gui/shell/router.h"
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

// What one press reports: the threshold at most once, and the columns it
// added and those the group held already.
struct PressReport {
  bool threshold = false;
  int added = 0;
  std::vector<int> held;  // top cells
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

// One area of group g: the side's midpoint and the faces of the column down
// from top cell c that the group does not hold yet.  A column whose faces
// the group holds all adds nothing, not even its point: a face listed twice
// would take a second share of the group's discharge.  False when the
// group's tables are full: the press adds nothing more.
bool AddArea(int g, int c, int s, int threshold, PressReport& report) {
  DischargeGroup& group = DischargeGroups[g];
  // A count below 0 (from a file) has no slot to append at.
  if (group.NoPoints < 0 || group.NoSurfaces < 0) return false;
  std::vector<int> faces = ColumnFaces(group, c, s);
  const bool any = !faces.empty();
  RemoveHeld(group, faces);
  if (any && faces.empty()) {
    report.held.push_back(c);
    return true;
  }
  if (group.NoPoints >= MaxGroupPoints) {
    RefuseFull("points", g, MaxGroupPoints);
    return false;
  }
  if (group.NoSurfaces >= MaxGroupSurfaces) {
    RefuseFull("faces", g, MaxGroupSurfaces);
    return false;
  }
  const int a = (*kCorner[s])[c], b = (*kCorner[(s + 1) % 4])[c];
  const int n = group.NoPoints++;
  group.X[n] = (Pointx[a] + Pointx[b]) / 2;
  group.Y[n] = (Pointy[a] + Pointy[b]) / 2;
  ++report.added;
  for (int face : faces) {
    if (group.NoSurfaces >= MaxGroupSurfaces) {
      RefuseFull("faces", g, MaxGroupSurfaces);
      return false;
    }
    group.Surfaces[group.NoSurfaces++] = face;
    if (group.NoSurfaces > threshold && !report.threshold) {
      report.threshold = true;
      ShowWarning("Too many points in section, recompile");
    }
  }
  return true;
}

// "(i,j)" of the column of top cell c, or its cell number outside the grid.
std::string ColumnName(int c) {
  int i, j;
  char text[40];
  if (GridColumnOf(c, i, j))
    std::snprintf(text, sizeof text, "(%d,%d)", i, j);
  else
    std::snprintf(text, sizeof text, "of cell %d", c);
  return text;
}

// The status line after a press that found a side: the columns the group
// held already, named ("column (2,4) is in group 1 already"), and how many
// were added beside them.
void TellPress(int g, const PressReport& report) {
  if (report.held.empty()) {
    if (report.added > 0)
      SetMessageText("%d column%s added to group %d", report.added, report.added == 1 ? "" : "s", g);
    return;
  }
  std::vector<std::string> names;
  for (int c : report.held) names.push_back(ColumnName(c));
  std::string text = ColumnList(names);
  text += std::string(report.held.size() == 1 ? " is" : " are") + " in group " + std::to_string(g) + " already";
  if (report.added > 0) text += "; " + std::to_string(report.added) + " added";
  SetMessageText("%s", text.c_str());
}

// The top of c's column, then the neighbour along side s's boundary.
int NextInSeries(int c, int s) {
  for (int steps = 0; IsListedCell(c) && CellAbove(c) > 0 && steps < NoCells; ++steps) c = CellAbove(c);
  return At(*kAlong[s], c);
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
  if (best != 0 && r >= 0 && r < NoSurfSourceRecords) {
    SurfSource& source = SurfSources[r];
    // A cell listed twice would take a second share of the source.
    if (SourceCellCount(r, best) > 0) {
      SetMessageText("column %s (cell %d) is in surface source %d already", ColumnName(best).c_str(), best, r);
    } else if (source.NoCells >= MaxSurfSourceCells) {
      char text[100];
      std::snprintf(text, sizeof text, "Error: Too many cells for surface source %d, at most %d", r,
                    MaxSurfSourceCells);
      ShowWarning(text);
    } else if (source.NoCells >= 0) {
      source.Cells[++source.NoCells] = best;
      SetMessageText("column %s (cell %d) added to surface source %d", ColumnName(best).c_str(), best, r);
    }
  }
  Redraw();
}

namespace {

// ------------------------------------------------------------ commands --

void SetAreaMode(int mode, int series) {
  EditMode = mode;
  ViewModes.seriesLength = series;
  Redraw();
}

// Modes below 101 become 101; 103 and 303 stay, and nothing is removed.
void OnRemoveAreas(bool all) {
  if (EditMode < 101) EditMode = 101;
  if (EditMode == 101)
    ChangeCurrentGroup([all](int group) {
      DischargeGroup& g = DischargeGroups[group];
      if (all) {
        // A negative count stays as it is.
        if (g.NoSurfaces > 0) g.NoSurfaces = 0;
        if (g.NoPoints > 0) g.NoPoints = 0;
      } else {
        if (g.NoSurfaces > 0) --g.NoSurfaces;
        if (g.NoPoints > 0) --g.NoPoints;
      }
    });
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
  Redraw();
}

void OnRemoveSourceCell() {
  if (EditMode == 103) {
    CommandGuard guard;
    const int r = ViewModes.surfaceSource;
    if (!guard.Held()) return;
    if (r >= 0 && r < NoSurfSourceRecords && SurfSources[r].NoCells > 0) --SurfSources[r].NoCells;
  }
  Redraw();
}

const bool kAreaCommands = RegisterCommands(
    CommandMap::View,
    {
        // Side discharge.
        {32837, {OnDischargeValues, nullptr}},
        {32838, {[] { SetAreaMode(101, 0); }, nullptr}},
        {32980, {[] { SetAreaMode(101, 10); }, nullptr}},
        {33005, {[] { SetAreaMode(101, 100); }, nullptr}},
        {32839, {[] { OnRemoveAreas(false); }, nullptr}},
        {33004, {[] { OnRemoveAreas(true); }, nullptr}},
        // Surface source.
        {32848, {OnSourceValues, nullptr}},
        // The editor names the mode at once.
        {32849, {[] { SetAreaMode(103, ViewModes.seriesLength); }, nullptr}},
        {32850, {OnRemoveSourceCell, nullptr}},
    });

}  // namespace

}  // namespace telvo

#include "gui/editors/discharge_areas.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "grid/discharge_search.h"
#include "gui/commands/command_guard.h"
#include "gui/commands/discharge_group.h"
#include "gui/commands/redraw.h"
#include "gui/dialogs/cwarning.h"
#include "gui/editors/boundary_sides.h"
#include "gui/editors/discharge_area_records.h"
#include "gui/editors/group_checks.h"
#include "gui/plots/column_walk.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "model/runstate.h"

namespace telvo {

using namespace areas;

namespace {

constexpr char kChooseGroup[] = "Error: choose a discharge group first (Side discharge, Group no.)";
// A face count above these, after a face a press added, is reported once.
constexpr int kAreaThreshold = 999999, kSeriesThreshold = 99999;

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

}  // namespace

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
    areas::DropPressesThatNoLongerFit(g);
    // The columns the mapping of the groups looks at, on the grid as it is.
    CollectSearchCandidates();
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
    areas::KeepPress(g, facesBefore, pointsBefore, report.added);
    TellPress(g, report);
  });
  if (pressed) Redraw();
}

void MapGroupToItsLevels(int g) {
  if (g < 1 || g > 9) return;
  DischargeGroup& group = DischargeGroups[g];
  const int points = std::min(group.NoPoints, MaxGroupPoints);
  // A group without points keeps its list, as under letter Y; without cells
  // Y maps the points once it has built them.
  if (points <= 0 || NoCells < 1 || group.NoSurfaces < 0) return;
  CollectSearchCandidates();
  std::vector<int> faces;
  bool full = false;
  for (int p = 0; p < points && !full; ++p)
    WalkGroupColumn(group, MatchPoint(group.X[p], group.Y[p]), [&faces, &full](int, int face) {
      if ((int)faces.size() >= MaxGroupSurfaces)
        full = true;
      else
        faces.push_back(face);
    });
  const int before = std::min(group.NoSurfaces, MaxGroupSurfaces);
  if (!full && (int)faces.size() == before && std::equal(faces.begin(), faces.end(), group.Surfaces)) return;
  std::copy(faces.begin(), faces.end(), group.Surfaces);
  group.NoSurfaces = (int)faces.size();
  // A press's record no longer describes the list.
  DropPressesThatNoLongerFit(g);
  if (full) RefuseFull("faces", g, MaxGroupSurfaces);
  std::string text = "group " + std::to_string(g) + " at its levels " + std::to_string(group.LevelFrom) + " to " +
                     std::to_string(group.LevelTo) + ": its " + Counted(points, "point") + " take" +
                     (points == 1 ? "s " : " ") + Counted(group.NoSurfaces, "face") + " (" + std::to_string(before) +
                     " before)";
  if (const std::string empty = GroupLeftWithoutFaces(g); !empty.empty()) text += "; " + empty;
  SetMessageText("%s", text.c_str());
}

}  // namespace telvo

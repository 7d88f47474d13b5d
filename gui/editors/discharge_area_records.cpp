#include "gui/editors/discharge_area_records.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "gui/editors/boundary_sides.h"
#include "gui/editors/group_checks.h"
#include "gui/plots/column_walk.h"
#include "model/model.h"
#include "model/runstate.h"

namespace telvo::areas {

namespace {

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

// The status line after a removal from group g: what it removed, and, where
// the group keeps a discharge with no face left, that a computation refuses
// it.
void TellRemoval(int g, const std::string& removed) {
  const std::string empty = GroupLeftWithoutFaces(g);
  SetMessageText("%s", (empty.empty() ? removed : removed + "; " + empty).c_str());
}

// The records of group g, dropped where the last no longer fits: an older
// one cannot fit then either.
std::vector<PressRecord>& FittingPresses(int g) {
  std::vector<PressRecord>& presses = Presses[g];
  if (!presses.empty() && !RecordFits(DischargeGroups[g], presses.back())) presses.clear();
  return presses;
}

// Without a record of the press (a group read from the grid file, or mapped
// anew since): the last area is the group's last point, or without points
// its last face, with the faces of that column side at the end of its list.
void RemoveLastAreaOfLists(int g) {
  DischargeGroup& group = DischargeGroups[g];
  const int points = std::min(group.NoPoints, MaxGroupPoints), faces = std::min(group.NoSurfaces, MaxGroupSurfaces);
  if (points <= 0 && faces <= 0) {
    TellRemoval(g, "nothing removed: group " + std::to_string(g) + " has no areas");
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
  TellRemoval(g, Counted(removedFaces, "face") + " and " + Counted(points > 0 ? 1 : 0, "point") +
                     " removed from group " + std::to_string(g) + where);
}

}  // namespace

std::string Counted(int n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

std::string ColumnsNamed(const std::vector<int>& cells) {
  std::vector<std::string> names;
  for (int c : cells) names.push_back(ColumnName(c));
  return ColumnList(names);
}

void DropPressesThatNoLongerFit(int g) { FittingPresses(g); }

void KeepPress(int g, int facesBefore, int pointsBefore, const std::vector<int>& added) {
  const DischargeGroup& group = DischargeGroups[g];
  if (added.empty()) return;
  PressRecord r;
  r.facesBefore = facesBefore;
  r.pointsBefore = pointsBefore;
  r.faces.assign(group.Surfaces + facesBefore, group.Surfaces + group.NoSurfaces);
  r.x.assign(group.X + pointsBefore, group.X + group.NoPoints);
  r.y.assign(group.Y + pointsBefore, group.Y + group.NoPoints);
  r.columns = added;
  Presses[g].push_back(std::move(r));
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
  TellRemoval(g, Counted((int)r.faces.size(), "face") + " and " + Counted((int)r.x.size(), "point") +
                     " removed from group " + std::to_string(g) + ": " + ColumnsNamed(r.columns));
}

void RemoveAllAreas(int g) {
  DischargeGroup& group = DischargeGroups[g];
  Presses[g].clear();
  const int faces = std::max(group.NoSurfaces, 0), points = std::max(group.NoPoints, 0);
  // A negative count stays as it is.
  if (group.NoSurfaces > 0) group.NoSurfaces = 0;
  if (group.NoPoints > 0) group.NoPoints = 0;
  if (faces == 0 && points == 0)
    TellRemoval(g, "nothing removed: group " + std::to_string(g) + " has no areas");
  else
    TellRemoval(g, Counted(faces, "face") + " and " + Counted(points, "point") + " removed from group " +
                       std::to_string(g) + ": all its areas");
}

}  // namespace telvo::areas

/*
 * Finds the open sides of grid columns and the faces on them, for adding and removing discharge
 * areas. A side is a cell and an index 0 to 3 into parallel tables of neighbours, faces and
 * corners, and a neighbour of 0 marks it open. Lookups go from a point to a side, from a face to a
 * side, or from a side to its faces. SidesHeld must pass before a side's tables and corners are
 * read directly, as SideMidpoint does without checks.
 */
#include "gui/editors/boundary_sides.h"

#include <algorithm>
#include <vector>

#include "grid/discharge_search.h"
#include "gui/plots/column_walk.h"
#include "gui/view/view_state.h"
#include "model/runstate.h"

namespace telvo::areas {

namespace {

bool PointListed(int pt) { return pt >= 0 && pt < Pointx.size() && pt < Pointy.size(); }

// The next column of a series, along the boundary.
const Array1<int>* const kAlong[4] = {&Ccelle, &Ccelln, &Ccellw, &Ccells};

}  // namespace

// The tables share their index s, and side s runs from corner s to corner (s + 1) % 4, so side 3
// joins Cpoint4 to Cpoint1. Reordering one table alone would pair faces with the wrong edges.
const Array1<int>* const kNeighbour[4] = {&Ccells, &Ccelle, &Ccelln, &Ccellw};
const Array1<int>* const kFace[4] = {&Csurfs, &Csurfe, &Csurfn, &Csurfw};
const Array1<int>* const kCorner[4] = {&Cpoint1, &Cpoint2, &Cpoint3, &Cpoint4};

int At(const Array1<int>& a, int c) { return c >= 0 && c < a.size() ? a[c] : 0; }

bool SidesHeld(int c) {
  if (!IsListedCell(c)) return false;
  for (int s = 0; s < 4; ++s)
    if (c >= kNeighbour[s]->size() || c >= kFace[s]->size() || c >= kCorner[s]->size() ||
        !PointListed((*kCorner[s])[c]))
      return false;
  return true;
}

void CornerWindow(int p, double& X, double& Y) {
  const ViewStateRecord& v = ViewState;
  X = (Pointx[p] - v.xMin) * v.pixelScale + v.dischargeEdOffsetX * v.drawWidth;
  Y = (Pointy[p] - v.yMin) * v.pixelScale + v.dischargeEdOffsetY * v.drawHeight;
}

bool PointAt(const DischargeGroup& group, double x, double y) {
  const int n = std::clamp(group.NoPoints, 0, MaxGroupPoints);
  for (int k = 0; k < n; ++k) {
    const double dx = group.X[k] - x, dy = group.Y[k] - y;
    if (dx * dx + dy * dy < 1e-5) return true;
  }
  return false;
}

void SideMidpoint(int c, int s, double& x, double& y) {
  const int a = (*kCorner[s])[c], b = (*kCorner[(s + 1) % 4])[c];
  x = (Pointx[a] + Pointx[b]) / 2;
  y = (Pointy[a] + Pointy[b]) / 2;
}

std::vector<int> ColumnFaces(const DischargeGroup& group, int c, int s) {
  double x, y;
  SideMidpoint(c, s, x, y);
  std::vector<int> faces;
  WalkGroupColumn(group, MatchPoint(x, y), [&faces](int, int face) { faces.push_back(face); });
  return faces;
}

int NextInSeries(int c, int s) {
  // Climbs to the column's top first; the step count ends the climb even if the links form a loop.
  // A result of 0 ends the caller's series.
  for (int steps = 0; IsListedCell(c) && CellAbove(c) > 0 && steps < NoCells; ++steps) c = CellAbove(c);
  return At(*kAlong[s], c);
}

bool SideAtPoint(double x, double y, int& cell, int& side) {
  // Starting at the squared reach makes one comparison test both reach and nearness; of equally
  // near sides the first stays. When none is found, side is left unset.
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

bool SideOfFace(int f, int& cell, int& side) {
  const int c = FaceCell(f);
  if (c == 0 || !SidesHeld(c)) return false;
  for (int s = 0; s < 4; ++s)
    if ((*kFace[s])[c] == f) {
      // The side is matched on the face's own cell, but the column's top cell is returned with it.
      cell = TopCellOf(c);
      side = s;
      return cell != 0;
    }
  return false;
}

std::vector<int> AllColumnFaces(int c, int s) {
  std::vector<int> faces;
  for (int cell = c, steps = 0; IsListedCell(cell) && steps < kMaxWalkSteps; cell = CellBelow(cell), ++steps)
    faces.push_back(At(*kFace[s], cell));
  // RemoveLastAreaOfLists searches this list with binary_search, which needs it sorted.
  std::sort(faces.begin(), faces.end());
  return faces;
}

}  // namespace telvo::areas

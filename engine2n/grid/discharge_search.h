// The face search of the discharge groups, shared by the mapping of the groups
// onto a new grid and by the marks the cell-list build sets before it closes
// dead-end cells: which open side of which top cell a polyline point names,
// and the walk down that column through the group's level range.
#pragma once

#include "model/model.h"

namespace telvo {

// A group is mapped onto faces while |Discharge| > 1e-20 and it has points.
bool GroupActive(int g);
// Ends the process (-2) when group g names more points than its table holds.
void RefuseGroupPoints(int g);
// The mark of a cell behind a face of group g: +g for an inflow group
// (`Inflow` 1), -g otherwise.
int GroupMark(int g);

// Lists the candidates of the search: the top cell of every column of the
// ordinary blocks (the column walked up from `GridZ`[i][j][0] through
// `Ccellt`) that is numbered up to `NoCellsSaved`, has `Ctype` other than 1
// and at least one open side.  Run once before MatchPoint; a top cell that no
// walk reaches is no candidate.
void CollectSearchCandidates();

// Sides 1 south, 2 east, 3 north, 4 west; cell 0: the point matched nothing.
struct SideMatch {
  int cell = 0;
  int side = 0;
};
// The open side whose centre lies nearest to (x, y), when its squared plan
// distance is below 1e-5 m2.  Among equal distances the lowest cell number
// and then the earlier side win.  Reads only: chunks may call it at once.
SideMatch MatchPoint(double x, double y);

// The face of cell c on side 1..4.
int SideFace(int c, int side);

// Calls fn(cell, face) for every cell of the matched column whose level lies
// in the group's range, top down: the top cell is level nk whatever the
// column's height, and level 1 never occurs.  A column that ends above the
// group's range (a shallow column of a depth-adaptive rule, a column whose
// bed rose or whose surface fell) gives its bottom cell instead: it holds
// the water of the levels it lacks, and the group would otherwise lose its
// faces and its discharge in the rebuild.  A range of no level from 2 to nk
// stays empty.
template <typename Fn>
void WalkGroupColumn(const DischargeGroup& d, SideMatch m, Fn fn) {
  if (m.cell <= 0) return;
  int c = m.cell;
  for (int level = NoGridLinesK; level >= 2; --level) {
    if (d.LevelFrom <= level && level <= d.LevelTo) fn(c, SideFace(c, m.side));
    const int below = Ccellb[c];
    if (below <= 0 || below >= MaxCeller) {
      if (d.LevelFrom <= d.LevelTo && d.LevelTo >= 2 && d.LevelTo < level) fn(c, SideFace(c, m.side));
      return;
    }
    c = below;
  }
}

}  // namespace telvo

/*
 * Finds the open column side that a polyline point of a discharge group lies on.
 * CollectSearchCandidates fills two parallel tables with top cells and their packed column
 * positions, and MatchPoint compares a point with the side centres of those entries. The candidate
 * count is kept here between calls, so the tables must be collected again after the grid or the
 * cell links change.
 */
#include "grid/discharge_search.h"

#include <algorithm>
#include <cmath>

#include "model/boogie.h"

namespace telvo {

namespace {

int NoCandidates = 0;

bool Ordinary(const BlockRecord& r) { return r.Type == 0 && r.GridLevel == 0; }

bool HasOpenSide(int c) { return Ccells[c] == 0 || Ccelle[c] == 0 || Ccelln[c] == 0 || Ccellw[c] == 0; }

// Centre in plan of side s of column (i, j): the midpoint of its two corners.
void SideCentre(int i, int j, int s, double& x, double& y) {
  // Offsets from (i, j) to the side's two corner points: side 1 of column (5, 3) runs from point
  // (4, 2) to (5, 2).
  static const int di[5][2] = {{0, 0}, {-1, 0}, {0, 0}, {0, -1}, {-1, -1}};
  static const int dj[5][2] = {{0, 0}, {-1, -1}, {-1, 0}, {0, 0}, {0, -1}};
  const int i1 = i + di[s][0], j1 = j + dj[s][0], i2 = i + di[s][1], j2 = j + dj[s][1];
  x = 0.5 * (GridX[i1][j1] + GridX[i2][j2]);
  y = 0.5 * (GridY[i1][j1] + GridY[i2][j2]);
}

bool SideOpen(int c, int s) {
  switch (s) {
    case 1: return Ccells[c] == 0;
    case 2: return Ccelle[c] == 0;
    case 3: return Ccelln[c] == 0;
    default: return Ccellw[c] == 0;
  }
}

}  // namespace

bool GroupActive(int g) {
  const DischargeGroup& d = DischargeGroups[g];
  return std::fabs(d.Discharge) > 1e-20 && d.NoPoints > 0;
}

// Must run before a group's points are read, since the loops over them go up to NoPoints.
void RefuseGroupPoints(int g) {
  if (DischargeGroups[g].NoPoints > MaxGroupPoints)
    FatalStop(-2, "Error: Too many points for discharge group no. %d, at most %d\n", g, MaxGroupPoints);
}

int GroupMark(int g) { return DischargeGroups[g].Inflow == 1 ? g : -g; }

int SideFace(int c, int side) {
  switch (side) {
    case 1: return Csurfs[c];
    case 2: return Csurfe[c];
    case 3: return Csurfn[c];
    default: return Csurfw[c];
  }
}

void CollectSearchCandidates() {
  NoCandidates = 0;
  const int room = (int)std::min(GroupSearchCell.size(), GroupSearchColumn.size());
  const int nj2 = NoGridLinesJ + 2;
  // Corners (i-1, j-1) .. (i, j) must lie in the grid-point tables.
  const int iMax = (int)std::min(GridZ.dim(0), GridX.dim(0)) - 1;
  const int jMax = (int)std::min(GridZ.dim(1), GridX.dim(1)) - 1;
  const int last = std::min(NoBlocks, MaxBlockRecords - 1);
  const int top = std::min(NoCellsSaved, MaxCeller - 1);
  for (int b = 1; b <= last; ++b) {
    const BlockRecord& r = Blocks[b];
    if (!Ordinary(r)) continue;
    for (int i = std::max(r.IFirst, 1); i <= std::min(r.ILast, iMax); ++i)
      for (int j = std::max(r.JFirst, 1); j <= std::min(r.JLast, jMax); ++j) {
        int c = (int)GridZ[i][j][0];
        if (c < 1 || c > top) continue;
        // The step limit ends the walk even if the links form a loop; the test below then drops a
        // cell that still has something above it.
        for (int steps = 0; Ccellt[c] > 0 && Ccellt[c] <= top && steps < top; ++steps) c = Ccellt[c];
        if (Ccellt[c] != 0 || Ctype[c] == 1 || !HasOpenSide(c)) continue;
        // Once either table is full, the remaining columns are left out of the search.
        if (NoCandidates >= room) return;
        GroupSearchCell[NoCandidates] = c;
        // MatchPoint unpacks this with the same nj2. With NoGridLinesJ 10, nj2 is 12 and column
        // (5, 3) becomes 63; 63 / 12 gives 5 and the remainder 3.
        GroupSearchColumn[NoCandidates] = i * nj2 + j;
        ++NoCandidates;
      }
  }
}

SideMatch MatchPoint(double x, double y) {
  const int nj2 = NoGridLinesJ + 2;
  double best = 1e10;
  SideMatch m;
  for (int n = 0; n < NoCandidates; ++n) {
    const int c = GroupSearchCell[n];
    const int i = GroupSearchColumn[n] / nj2, j = GroupSearchColumn[n] % nj2;
    for (int s = 1; s <= 4; ++s) {
      if (!SideOpen(c, s)) continue;
      double xm, ym;
      SideCentre(i, j, s, xm, ym);
      const double dx = x - xm, dy = y - ym;
      const double d = dx * dx + dy * dy;
      // The columns are not visited in cell order: the tie rule of a search
      // in rising cell numbers is kept explicitly.
      if (d < best || (d == best && (c < m.cell || (c == m.cell && s < m.side)))) {
        best = d;
        m = SideMatch{c, s};
      }
    }
  }
  // The limit is a squared distance, so a point must lie within about 3.2 mm of a side centre.
  // Without candidates best stays 1e10 and the empty match is returned.
  if (!(best < 1e-5)) return SideMatch{};
  return m;
}

}  // namespace telvo

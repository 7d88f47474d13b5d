/*
 * Sets the surface level, slot NoGridLinesK of GridZ, at the grid points along the discharge
 * groups' boundary faces. Each public routine turns a face into a GroupEdge through FaceEdge,
 * skips it when that fails, and writes the edge's two points in place. The order matters:
 * TfsMoveSurface extrapolates by friction first, so the time-series levels then overwrite those at
 * the faces they cover. The least depth comes last, after the limiters, and works on whatever
 * level is left.
 */
#include "surface/tfs_boundary_levels.h"

#include <algorithm>
#include <cmath>

#include "files/timei.h"
#include "model/model.h"

namespace telvo {

namespace {

// The boundary side of a group face: its cell, the side code (1 south, 2
// east, 3 north, 4 west) and the column's grid indices.
struct GroupEdge {
  int cell = 0, side = 0, gi = 0, gj = 0;
  int pi[2] = {0, 0}, pj[2] = {0, 0};  // the two edge points
  int di = 0, dj = 0;                  // one step inward
};

// Steps down by cell number, so it relies on a column's cells being numbered consecutively from
// the bed upwards.
int BottomOf(int c) {
  for (int n = 0; Ccellb[c] > 0 && c > 1 && n < NoCells; ++n) --c;
  return c;
}

bool InGrid(int i, int j) { return i >= 0 && i <= NoGridLinesI + 1 && j >= 0 && j <= NoGridLinesJ + 1; }

// Takes the face's first cell, or its second when the first is 0, with the side code belonging to
// that cell. False means e may be only partly filled and must not be used.
bool FaceEdge(int s, GroupEdge& e) {
  if (s < 1 || s > NoSurfaces) return false;
  e.cell = Fcell1[s];
  e.side = Ftype1[s];
  if (e.cell <= 0) {
    e.cell = Fcell2[s];
    e.side = Ftype2[s];
  }
  if (e.cell <= 0 || e.cell > NoCells || e.side < 1 || e.side > 4) return false;
  if (Ccolumn.empty() || Bgridi.empty()) return false;
  const int col = Ccolumn[BottomOf(e.cell)];
  if (col < 1 || col > NoColumns) return false;
  const int gi = Bgridi[col], gj = Bgridj[col];
  // The column's corners run from (gi - 1, gj - 1) to (gi, gj).
  if (gi < 1 || gj < 1 || !InGrid(gi, gj)) return false;
  e.gi = gi;
  e.gj = gj;
  // For column (5, 3) and side 2, the edge points are (5, 2) and (5, 3), and one step inward gives
  // (4, 2) and (4, 3), the column's own opposite points.
  switch (e.side) {
    case 1: e.pi[0] = gi, e.pj[0] = gj - 1, e.pi[1] = gi - 1, e.pj[1] = gj - 1, e.di = 0, e.dj = 1; break;
    case 2: e.pi[0] = gi, e.pj[0] = gj - 1, e.pi[1] = gi, e.pj[1] = gj, e.di = -1, e.dj = 0; break;
    case 3: e.pi[0] = gi, e.pj[0] = gj, e.pi[1] = gi - 1, e.pj[1] = gj, e.di = 0, e.dj = -1; break;
    default: e.pi[0] = gi - 1, e.pj[0] = gj, e.pi[1] = gi - 1, e.pj[1] = gj - 1, e.di = 1, e.dj = 0; break;
  }
  return true;
}

bool GroupHasFaces(const DischargeGroup& g) { return g.NoSurfaces >= 1; }

int FaceCount(const DischargeGroup& g) { return std::min(g.NoSurfaces, MaxGroupSurfaces); }

// The lowest slot of an outflow group with faces; -1 when there is none.
int FirstOutflowSlot() {
  for (int g = 0; g < NoDischargeGroupRecords; ++g)
    if (DischargeGroups[g].Inflow == 0 && GroupHasFaces(DischargeGroups[g])) return g;
  return -1;
}

// The block whose bed columns hold column col; 0 when none does.
int BlockOfColumn(int col) {
  for (int b = 1; b <= NoBlocks && b < MaxBlockRecords; ++b)
    if (col >= Blocks[b].FirstColumn && col <= Blocks[b].LastColumn) return b;
  return 0;
}

// Block 0 means no block holds the column, so only the grid bounds apply. The range starts one
// before IFirst and JFirst because a column's corners include the lower index.
bool InBlockPoints(int b, int i, int j) {
  if (!InGrid(i, j)) return false;
  if (b == 0) return true;
  const BlockRecord& r = Blocks[b];
  return i >= r.IFirst - 1 && i <= r.ILast && j >= r.JFirst - 1 && j <= r.JLast;
}

// Both edge points of a face at one level.
void SetEdgeLevel(const GroupEdge& e, double level) {
  for (int q = 0; q < 2; ++q) GridZ[e.pi[q]][e.pj[q]][NoGridLinesK] = level;
}

}  // namespace

void TfsFrictionEdgeLevels() {
  const int nk = NoGridLinesK;
  static constexpr double kInflowWeight[4] = {0.5, 0.3, 0.15, 0.05};
  for (int g = 0; g < NoDischargeGroupRecords; ++g) {
    const DischargeGroup& group = DischargeGroups[g];
    for (int p = 0; p < FaceCount(group); ++p) {
      GroupEdge e;
      if (!FaceEdge(group.Surfaces[p], e) || Ccellt[e.cell] > 0) continue;
      const int c = e.cell;
      double half = 0.0;
      // Ckdist is half a cell's height, so the sum down to the bed is half the depth: 0.5, 0.5 and
      // 0.25 give a depth of 2.5.
      for (int cur = c, n = 0; n < NoCells; --cur, ++n) {
        half += Ckdist[cur];
        if (Ccellb[cur] <= 0 || cur <= 1) break;
      }
      const double h = 2.0 * half;
      const double Sf = (Cvelx[c] * Cvelx[c] + Cvely[c] * Cvely[c]) / (Strickler * Strickler * std::pow(h, 1.333));
      const double L = e.side == 1 || e.side == 3 ? 2.0 * Cjdist[c] : 2.0 * Cidist[c];
      double d = Sf * L;
      // With the sign turned, subtracting m * d below raises the level with distance from the
      // inflow edge.
      if (group.Inflow == 1) d = -d;
      const int block = BlockOfColumn(Ccolumn[BottomOf(c)]);
      for (int q = 0; q < 2; ++q) {
        const int i = e.pi[q], j = e.pj[q];
        if (group.Inflow == 0) {
          // The inner point is a corner of the same column, so it needs no bounds check.
          GridZ[i][j][nk] = GridZ[i + e.di][j + e.dj][nk] - d;
          continue;
        }
        // A narrow block: only its own points inward, the weights over those.
        double sum = 0.0, weight = 0.0;
        bool all = true;
        for (int m = 1; m <= 4; ++m) {
          const int a = i + m * e.di, b = j + m * e.dj;
          if (!InBlockPoints(block, a, b)) {
            all = false;
            continue;
          }
          sum += kInflowWeight[m - 1] * (GridZ[a][b][nk] - m * d);
          weight += kInflowWeight[m - 1];
        }
        // With four inner levels of 10.0 and a drop of 0.01 per cell the edge gets 10.0175. With
        // only the first two in the block, 8.011 / 0.8 gives 10.01375. With none, the point keeps
        // its level.
        if (weight > 0.0) GridZ[i][j][nk] = all ? sum : sum / weight;
      }
    }
  }
}

void TfsTimeiLevels() {
  if (NoTimeiRows < 1) return;
  const double level1 = TimeiInterpolate(stime, TimeiLevel);
  const double level2 = TimeiInterpolate(stime, TimeiLevel2);
  auto setBottomEdges = [](const DischargeGroup& group, double level) {
    for (int p = 0; p < FaceCount(group); ++p) {
      GroupEdge e;
      // The bottom face alone is enough, since stacked faces of a column share the same two
      // surface points.
      if (FaceEdge(group.Surfaces[p], e) && Ccellb[e.cell] <= 0) SetEdgeLevel(e, level);
    }
  };
  const int out = FirstOutflowSlot();
  if (level1 > 0.0 && out >= 0) setBottomEdges(DischargeGroups[out], level1);
  if (level2 > 0.0)
    for (int g = 0; g < NoDischargeGroupRecords; ++g)
      if (DischargeGroups[g].Inflow == 1 && GroupHasFaces(DischargeGroups[g])) setBottomEdges(DischargeGroups[g], level2);
}

void TfsOutflowMinDepth() {
  const int out = FirstOutflowSlot();
  if (out < 0) return;
  const int nk = NoGridLinesK;
  const DischargeGroup& group = DischargeGroups[out];
  for (int p = 0; p < FaceCount(group); ++p) {
    GroupEdge e;
    if (!FaceEdge(group.Surfaces[p], e) || Ccellb[e.cell] > 0) continue;
    for (int q = 0; q < 2; ++q) {
      double& z = GridZ[e.pi[q]][e.pj[q]][nk];
      // Slot 1 holds the bed. With a bed of 2.0 and a least depth of 0.05, a level of 2.01 becomes
      // 2.05, while 1.9 is left as it is.
      const double bed = GridZ[e.pi[q]][e.pj[q]][1];
      // A dry point stays dry: lifting it would flood the bank.
      if (z - bed >= 0.0) z = std::max(z, bed + TfsMinDepth);
    }
  }
}

}  // namespace telvo

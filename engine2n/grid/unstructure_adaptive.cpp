// The adaptive-level extra block ("F 236" 2 and more): the plan of a source
// block repeated beside it in j, from the non-erodible level up to the
// source bed, each column split at its own water level into a lower and an
// upper part whose cell counts follow the local thickness.
#include "grid/unstructure_adaptive.h"

#include <algorithm>
#include <cmath>

#include "grid/build_log.h"
#include "grid/make_cell.h"
#include "model/model.h"

namespace telvo {

namespace {

// Besides limiting f to 0 to 1, this snaps values near the ends to exactly 0 or 1, so that a
// corner meant for a boundary level lands on it without rounding.
double Clamp(double f) {
  if (f < 1e-10) return 0.0;
  if (f > 0.99999) return 1.0;
  return f;
}

}  // namespace

// Gives the shift in j from a source column or point to its copy. With JFirst 2 and JLast 11 it is
// 12, so the copied columns run from 14 to 23.
int AdaptiveBlockOffset(int a) { return Blocks[a].JLast - Blocks[a].JFirst + 3; }

// One grid line beyond the copy must exist in both directions, because the water level step reads
// the columns at i + 1 and j + 1. needI and needJ are set even when the block fits.
bool AdaptiveBlockFits(int a, int& needI, int& needJ) {
  const BlockRecord& r = Blocks[a];
  const int off = AdaptiveBlockOffset(a);
  needI = r.ILast + 1;
  needJ = r.JLast + off + 1;
  return r.ILast < NoGridLinesI && r.JLast + off < NoGridLinesJ;
}

// Works on global counts: the block's cells, faces and points continue after NoCells, NoSurfaces
// and NoPoints, so the source grid must be finished first. Returns 0, or the result of
// CapacityStop, after which Unstructure drops the whole cell list.
int UnstructureBlockAdaptive(int a) {
  const int b = a + 1;
  if (a < 1 || b >= MaxBlockRecords) return 0;
  const int nk = NoGridLinesK, half = nk / 2;
  const BlockRecord src = Blocks[a];
  const int IF = src.IFirst, IL = src.ILast, JL = src.JLast;
  const int off = AdaptiveBlockOffset(a);

  // 1. The record: appended by the first build, reused by later ones.
  BlockRecord& r = Blocks[b];
  // WetDryBlock, set below, marks the record as already counted; without this test each rebuild
  // would raise NoBlocks again.
  if (r.WetDryBlock != 1) ++NoBlocks;
  r.IFirst = IF;
  r.ILast = IL;
  r.JFirst = JL + 3;
  r.JLast = JL + off;
  r.FirstCell = NoCells + 1;
  r.FirstSurface = NoSurfaces + 1;
  r.FirstPoint = NoPoints + 1;
  r.WetDryBlock = 1;
  const int JF = r.JFirst, JLb = r.JLast;

  // 2. Water level per grid point from the relaxed column levels.
  const bool haveLevels = !Bcell.empty() && !Bwaterlevel_rel.empty();
  for (int i = IF - 1; i <= IL; ++i)
    for (int j = JL + 2; j <= JLb; ++j) {
      double sum = 0.0;
      int n = 0;
      // The columns (i, j), (i + 1, j), (i, j + 1), (i + 1, j + 1), summed
      // in this order.
      if (haveLevels)
        for (int dj = 0; dj <= 1; ++dj)
          for (int di = 0; di <= 1; ++di) {
            const int c = pointbed[i + di][j + dj];
            if (c > 0 && c < Bcell.size() && c < Bwaterlevel_rel.size() && Bcell[c] > 0) {
              sum += Bwaterlevel_rel[c];
              ++n;
            }
          }
      // The small term only prevents 0 / 0: a point with no usable column around it gets level 0.
      GridPointValues[5][i][j] = sum / (n + 1e-20);
    }
  // 3. Geometry from the source block.
  for (int i = IF - 1; i <= IL; ++i)
    for (int j = JL + 2; j <= JLb; ++j) {
      // The source bed becomes the top of the copy, and row 3 of GridPointValues its bottom. The
      // water level is kept in level 2 and also written back to the source point.
      const int m = j - off;
      GridX[i][j] = GridX[i][m];
      GridY[i][j] = GridY[i][m];
      GridZ[i][j][nk] = GridZ[i][m][1];
      GridZ[i][j][1] = GridPointValues[3][i][m];
      GridPointValues[5][i][m] = GridPointValues[5][i][j];
      GridZ[i][j][2] = GridPointValues[5][i][j];
    }
  // 4. Level counts per grid point: upper part in ColNoCells, lower in ColWorkA.
  const double s = DepthScale / (MaxDepth + 1e-10), e = DepthExponent;
  // Keeps the upper count within its half of the levels. With nk = 10, half is 5 and L is 4, so
  // the count is at most 6, which gives 5 cells at k = 6 to 10. The lower count is at most 5,
  // giving 4 cells at k = 2 to 5.
  const double L = nk - half - 1;
  for (int j = JL + 2; j <= JLb; ++j)
    for (int i = IF - 1; i <= IL; ++i) {
      for (int k = 1; k <= nk; ++k) GridCell[i][j][k] = 0;
      const double w = GridPointValues[5][i][j];
      double d = GridZ[i][j][nk] - w;
      if (d < MinDepth1)
        ColNoCells[i][j] = 1;
      else if (d < MinDepth2)
        ColNoCells[i][j] = 2;
      else
        ColNoCells[i][j] = (int)std::min(std::pow(d * s, e) * L, L) + 2;
      d = w - GridZ[i][j][1];
      if (d < MinDepth1)
        ColWorkA[i][j] = 1;
      else if (d < MinDepth2)
        ColWorkA[i][j] = 2;
      else
        ColWorkA[i][j] = (int)std::min(std::pow(d * s, e) * (half - 1) + 2, (double)half);
    }
  // 5. Cells per column: upper in ColNoCellsUsed, lower in ColWorkB.
  for (int j = JF; j <= JLb; ++j)
    for (int i = IF; i <= IL; ++i) {
      // The corner with the most levels decides, and n levels enclose n - 1 cells: counts 1, 3, 4,
      // 2 give 3 cells, and four counts of 1 give none.
      const int u[4] = {ColNoCells[i - 1][j - 1], ColNoCells[i][j - 1], ColNoCells[i][j], ColNoCells[i - 1][j]};
      const int l[4] = {ColWorkA[i - 1][j - 1], ColWorkA[i][j - 1], ColWorkA[i][j], ColWorkA[i - 1][j]};
      int nu = *std::max_element(u, u + 4) - 1, nl = *std::max_element(l, l + 4) - 1;
      if (u[0] + u[1] + u[2] + u[3] <= 1) nu = 0;
      if (l[0] + l[1] + l[2] + l[3] <= 1) nl = 0;
      if (ColumnMarkGrid[i][j] == 1) nu = nl = 0;
      ColNoCellsUsed[i][j] = std::max(nu, 0);
      ColWorkB[i][j] = std::max(nl, 0);
    }
  // An outblock over source columns removes the matching extra columns.
  for (int o = 1; o <= NoOutblocks && o <= MaxOutblocks; ++o) {
    // Outblock indices refer to source columns, so j is shifted by off and the range is cut to
    // this block.
    const Outblock& ob = Outblocks[o];
    for (int i = std::max(ob.i1, IF); i <= std::min(ob.i2, IL); ++i)
      for (int j = std::max(ob.j1 + off, JF); j <= std::min(ob.j2 + off, JLb); ++j)
        ColNoCellsUsed[i][j] = ColWorkB[i][j] = 0;
  }
  // 6. Numbering, after a test of the room for every cell.
  int cells = 0;
  for (int j = JF; j <= JLb; ++j)
    for (int i = IF; i <= IL; ++i) cells += ColNoCellsUsed[i][j] + ColWorkB[i][j];
  // Tested before any number is handed out, so a stop here leaves NoCells and the column maps
  // unchanged by this step.
  if (NoCells + cells >= MaxCeller - 1) return CapacityStop(NoCells);
  int next = NoCells;
  for (int jj = JF; jj <= JLb; ++jj) {
    // F165Flag reverses only the numbering along j; the cells are still made in rising j below.
    const int j = F165Flag == 0 ? jj : JLb - (jj - JF);
    for (int i = IF; i <= IL; ++i) {
      const int nl = ColWorkB[i][j], nu = ColNoCellsUsed[i][j];
      if (nl <= 0 && nu <= 0) continue;
      // Level 0 holds no height but the number of the column's lowest cell, which
      // KeepOldBottomCells reads back at the next build.
      GridZ[i][j][0] = (double)(next + 1);
      // Both parts are packed against their upper end, half and nk. With nk = 10, nl = 3 and nu =
      // 2 the cells lie at k = 3 to 5 and 9 to 10, and the zeros at 6 to 8 mean no cell.
      for (int k = half - nl + 1; k <= half; ++k) GridCell[i][j][k] = ++next;
      for (int k = nk - nu + 1; k <= nk; ++k) GridCell[i][j][k] = ++next;
    }
  }
  NoCells = next;
  // 7. Making the cells.
  auto cellAt = [&](int i, int j, int k) -> int {
    if (i < IF || i > IL || j < JF || j > JLb || k < 1 || k > nk) return 0;
    return GridCell[i][j][k];
  };
  for (int j = JF; j <= JLb; ++j)
    for (int i = IF; i <= IL; ++i) {
      const int nl = ColWorkB[i][j], nu = ColNoCellsUsed[i][j];
      if (nl <= 0 && nu <= 0) continue;
      const int ci[4] = {i - 1, i, i, i - 1}, cj[4] = {j - 1, j - 1, j, j};
      for (int part = 0; part < 2; ++part) {
        const int kFirst = part == 0 ? half - nl + 1 : nk - nu + 1;
        const int kLast = part == 0 ? half : nk;
        if ((part == 0 ? nl : nu) <= 0) continue;
        for (int k = kFirst; k <= kLast; ++k) {
          const int cell = GridCell[i][j][k];
          // Reserves the most that one hexahedral cell can add, six faces and eight points, before
          // making it.
          if (NoSurfaces + 6 >= MaxFlater - 1 || NoPoints + 8 >= MaxPoints - 1) return CapacityStop(NoCells);
          for (int q = 0; q < 4; ++q) {
            const int pi = ci[q], pj = cj[q];
            CellCornerX[q + 1] = CellCornerX[q + 5] = GridX[pi][pj];
            CellCornerY[q + 1] = CellCornerY[q + 5] = GridY[pi][pj];
            // The minimum keeps the bottom from rising above the source bed where the level in row
            // 3 is higher.
            const double zb = std::min(GridZ[pi][pj][1], GridZ[pi][pj][nk]), zt = GridZ[pi][pj][nk];
            const double w = GridPointValues[5][pi][pj];
            const double A = ColWorkA[pi][pj], U = ColNoCells[pi][pj];
            if (part == 0) {
              // N counts cells downward from the water level, and each corner divides its own
              // thickness into A - 1 steps. For A = 4 and N = 2 the corner spans 1/3 to 2/3 of the
              // way down; for A = 3 and N = 3 both fractions become 1 and the cell is flat there.
              const int N = half - k + 1;
              const double fb = Clamp(N / (A - 1 + 1e-10)), ft = Clamp((N - 1) / (A - 1 + 1e-10));
              CellCornerZ[q + 1] = zb * fb + (1 - fb) * w;
              CellCornerZ[q + 5] = zb * ft + (1 - ft) * w;
            } else {
              const int c = k - (nk - nu), u = nk - k + 1;
              const double O = U - 1 + 1e-10;
              double fb = u / O;
              // Only the lowest cell may reach the water level; the others stop one step above it.
              // At a corner with U = 3 in a column of 3 cells, the fractions from the bottom cell
              // up are 1 to 0.5, 0.5 to 0.5 and 0.5 to 0, so the surplus middle cell is the flat
              // one.
              if (c > 1) fb = std::min(u / O, 1 - 1 / O);
              double ft = std::min((u - 1) / O, 1 - 1 / O);
              fb = Clamp(fb);
              ft = Clamp(ft);
              if (w > zt) fb = ft = 0.0;
              CellCornerZ[q + 1] = w * fb + (1 - fb) * zt;
              CellCornerZ[q + 5] = w * ft + (1 - ft) * zt;
            }
          }
          // Neighbours.
          const int sideI[4] = {i, i + 1, i, i - 1}, sideJ[4] = {j - 1, j, j + 1, j};
          if (part == 0) {
            for (int sd = 0; sd < 4; ++sd) CellNeighbours[sd + 1] = cellAt(sideI[sd], sideJ[sd], k);
            CellNeighbours[5] = k > kFirst ? GridCell[i][j][k - 1] : 0;
            // The cell above is directly at half + 1 only when the upper part fills its whole
            // range. Across a gap this stays 0 until the upper part's lowest cell sets the link.
            CellNeighbours[6] = k < half ? GridCell[i][j][k + 1] : (nu > 0 && nk - nu + 1 == half + 1 ? GridCell[i][j][half + 1] : 0);
          } else {
            const int c = k - (nk - nu);
            for (int sd = 0; sd < 4; ++sd) {
              const int qi = sideI[sd], qj = sideJ[sd];
              int nb = 0;
              if (qi >= IF && qi <= IL && qj >= JF && qj <= JLb && ColNoCellsUsed[qi][qj] > 0) {
                const int nq = ColNoCellsUsed[qi][qj];
                const int d = nu - nq;
                // Lowest cells are joined to each other, the rest by equal k, and the surplus
                // cells of the taller column get no neighbour. With nk = 10, nu = 4 and nq = 2, k
                // = 7 joins 9, k = 8 and 9 join nothing, and k = 10 joins 10. The rule gives the
                // same pairs from the other side.
                if (d == 0)
                  nb = GridCell[qi][qj][k];
                else if (c == 1)
                  nb = GridCell[qi][qj][nk - nq + 1];
                else if (d < 0)
                  nb = GridCell[qi][qj][k];
                else if (c > d + 1)
                  nb = GridCell[qi][qj][k];
              }
              CellNeighbours[sd + 1] = nb;
            }
            int below = 0;
            if (c > 1) {
              below = GridCell[i][j][k - 1];
            } else if (GridCell[i][j][k - 1] > 0) {
              below = GridCell[i][j][k - 1];
            } else if (k > 2 && nl > 0) {
              // Searches down across the gap for the top cell of the lower part. That cell was
              // made earlier with nothing above it, so its upward link is filled in here.
              for (int m = k - 2; m >= 1; --m)
                if (GridCell[i][j][m] > 0 && GridCell[i][j][m + 1] == 0) {
                  below = GridCell[i][j][m];
                  break;
                }
              if (below > 0) Ccellt[below] = cell;
            }
            CellNeighbours[5] = below;
            CellNeighbours[6] = k < nk ? GridCell[i][j][k + 1] : 0;
          }
          for (int sd = 1; sd <= 6; ++sd) CellReuseSurfaces[sd] = 0;
          // West, south and lower neighbours are made before this cell, so their faces exist and
          // can be shared. This depends on the loops rising in i, j and k; the other sides stay 0.
          if (i > IF && CellNeighbours[4] != 0) CellReuseSurfaces[4] = Csurfe[CellNeighbours[4]];
          if (j > JF && CellNeighbours[1] != 0) CellReuseSurfaces[1] = Csurfn[CellNeighbours[1]];
          if (CellNeighbours[5] != 0) CellReuseSurfaces[5] = Csurft[CellNeighbours[5]];
          MakeCellSurfacesPoints(cell);
        }
      }
    }
  // 8. The block's ranges end with what it made.
  r.LastCell = NoCells;
  // The first numbers were set to count + 1 at the start, so a block that made nothing ends with
  // last = first - 1, an empty range.
  r.LastSurface = NoSurfaces;
  r.LastPoint = NoPoints;
  return 0;
}

}  // namespace telvo

// The cell loop that every cell rule shares: each numbered cell of a block
// (j outer, i inner, from the lowest level up) gets its corner x and y from
// the grid points, the rule's corner levels and lateral links, the faces it
// reuses, the cell maker and the capacity test.  A template, so that a rule's
// small per-corner functions inline into the loop that runs over every cell
// after every water-level update.
#pragma once

#include "grid/block_cells.h"
#include "grid/make_cell.h"
#include "model/model.h"

namespace telvo {

// Where the loop stands: column (i, j), level k, position m counted from the
// column's lowest cell (1) and the column's cell count u.
struct CellSpot {
  int i, j, k, m, u;
};

// Corner n = 1..4 of column (i, j) lies on grid point (i + CornerDi[n],
// j + CornerDj[n]); side s = 1..4 (south, east, north, west) looks into
// column (i + SideDi[s], j + SideDj[s]).
inline constexpr int CornerDi[5] = {0, -1, 0, 0, -1};
inline constexpr int CornerDj[5] = {0, -1, -1, 0, 0};
inline constexpr int SideDi[5] = {0, 0, 1, 0, -1};
inline constexpr int SideDj[5] = {0, -1, 0, 1, 0};

// Whether side s of column (i, j) is the edge of block r.
inline bool AtBlockEdge(const BlockRecord& r, int i, int j, int s) {
  return s == 1 ? j == r.JFirst : s == 2 ? i == r.ILast : s == 3 ? j == r.JLast : i == r.IFirst;
}

// The rule's hooks, called per cell in this order:
// - levels(spot, n, pi, pj, bottom, top) for the corners n = 1..4 in turn,
//   grid point (pi, pj): the levels of corner n and of corner n + 4;
// - links(spot, nb): the lateral neighbours nb[1..4], on entry the cells at
//   level k of the four neighbour columns;
// - place(spot): the last word on the work record (corner x and y, faces to
//   reuse) before the cell is made.
// 0, or the build's negative result after the capacity lines.
template <class Levels, class Links, class Place>
int MakeRuleCells(int b, Levels&& levels, Links&& links, Place&& place) {
  const BlockRecord& r = Blocks[b];
  const int nk = NoGridLinesK;
  for (int j = r.JFirst; j <= r.JLast; ++j)
    for (int i = r.IFirst; i <= r.ILast; ++i) {
      int m = 0;
      for (int k = 1; k <= nk; ++k) {
        const int c = GridCell[i][j][k];
        if (c <= 0) continue;
        // A cell whose own number lies beyond the arrays is never made (a
        // block numbered far past the capacity stops at its first cell).
        if (c >= MaxCeller) return CellCapacityResult();
        const CellSpot s{i, j, k, ++m, ColNoCellsUsed[i][j]};
        for (int n = 1; n <= 4; ++n) {
          const int pi = i + CornerDi[n], pj = j + CornerDj[n];
          CellCornerX[n] = CellCornerX[n + 4] = GridX[pi][pj];
          CellCornerY[n] = CellCornerY[n + 4] = GridY[pi][pj];
          levels(s, n, pi, pj, CellCornerZ[n], CellCornerZ[n + 4]);
        }
        int nb[5];
        for (int side = 1; side <= 4; ++side) nb[side] = GridCell[i + SideDi[side]][j + SideDj[side]][k];
        links(s, nb);
        for (int side = 1; side <= 4; ++side) CellNeighbours[side] = nb[side];
        CellNeighbours[5] = GridCell[i][j][k - 1];
        CellNeighbours[6] = GridCell[i][j][k + 1];
        for (int side = 1; side <= 6; ++side) CellReuseSurfaces[side] = 0;
        if (i > r.IFirst && nb[4] != 0) CellReuseSurfaces[4] = Csurfe[nb[4]];
        if (j > r.JFirst && nb[1] != 0) CellReuseSurfaces[1] = Csurfn[nb[1]];
        if (k > 1) CellReuseSurfaces[5] = Csurft[CellNeighbours[5]];
        place(s);
        MakeCellSurfacesPoints(c);
        if (int stop = CellCapacityResult()) return stop;
      }
    }
  return 0;
}

// Hooks that keep what the loop gives.
struct KeepLinks {
  void operator()(const CellSpot&, int*) const {}
};
struct KeepPlaces {
  void operator()(const CellSpot&) const {}
};

}  // namespace telvo

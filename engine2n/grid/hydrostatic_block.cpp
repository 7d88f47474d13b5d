/*
 * Lays one more layer of cells over the finished grid in three passes over the earlier blocks:
 * count the columns that have a bottom cell, number them, then make their geometry. The numbering
 * fills plane 1 of GridCell, which the last pass reads for lateral neighbours, so every number
 * must exist before the first cell is made.
 */
#include "grid/hydrostatic_block.h"

#include "grid/block_cells.h"
#include "grid/build_log.h"
#include "grid/conn_surfaces.h"
#include "grid/make_cell.h"
#include "model/model.h"

namespace telvo {

namespace {

int BottomCell(int i, int j) { return (int)GridZ[i][j][0]; }

}  // namespace

bool HydrostaticAsked() { return Hydrostatic == 1 || Hydrostatic >= 3; }

int BuildHydrostaticBlock() {
  // An earlier hydrostatic block gives up its record here, so its columns are not counted as
  // source columns.
  if (NoBlocks >= 1 && Blocks[NoBlocks].Type == 1) --NoBlocks;
  const int n = NoBlocks + 1;
  BlockRecord& h = Blocks[n];
  h.FirstCell = NoCells + 1;
  h.FirstSurface = NoSurfaces + 1;
  h.FirstPoint = NoPoints;
  h.Type = 1;
  h.NestLevel = 0;

  // The cleared margin makes lookups one step outside the grid give 0, no neighbour.
  for (int i = 0; i <= NoGridLinesI + 1; ++i)
    for (int j = 0; j <= NoGridLinesJ + 1; ++j) GridCell[i][j][1] = 0;

  // Count before numbering: the numbering must not run past the arrays.
  int columns = 0;
  for (int b = 1; b <= NoBlocks; ++b) {
    const BlockRecord& r = Blocks[b];
    for (int j = r.JFirst; j <= r.JLast; ++j)
      for (int i = r.IFirst; i <= r.ILast; ++i)
        if (BottomCell(i, j) >= 1) ++columns;
  }
  // With MaxCeller 1000 and 990 cells, 8 columns pass (998) and 9 stop (999).
  if (NoCells + columns >= MaxCeller - 1) return CapacityStop(NoCells + columns);

  for (int b = 1; b <= NoBlocks; ++b) {
    const BlockRecord& r = Blocks[b];
    for (int j = r.JFirst; j <= r.JLast; ++j)
      for (int i = r.IFirst; i <= r.ILast; ++i)
        if (BottomCell(i, j) >= 1) {
          GridCell[i][j][1] = ++NoCells;
          Ctype[NoCells] = 1;
        }
  }

  for (int b = 1; b <= NoBlocks; ++b) {
    const BlockRecord& r = Blocks[b];
    for (int j = r.JFirst; j <= r.JLast; ++j)
      for (int i = r.IFirst; i <= r.ILast; ++i) {
        const int c0 = BottomCell(i, j);
        if (c0 < 1) continue;
        int ct = c0;
        while (Ccellt[ct] > 0) ct = Ccellt[ct];
        const int bottom[5] = {0, Cpoint1[c0], Cpoint2[c0], Cpoint3[c0], Cpoint4[c0]};
        const int top[5] = {0, Cpoint5[ct], Cpoint6[ct], Cpoint7[ct], Cpoint8[ct]};
        for (int q = 1; q <= 4; ++q) {
          // Upper corners take the x and y of the bottom ones, so the sides are vertical; only z
          // comes from the top cell.
          CellCornerX[q] = CellCornerX[q + 4] = Pointx[bottom[q]];
          CellCornerY[q] = CellCornerY[q + 4] = Pointy[bottom[q]];
          CellCornerZ[q] = Pointz[bottom[q]];
          CellCornerZ[q + 4] = Pointz[top[q]];
        }
        CellNeighbours[1] = GridCell[i][j - 1][1];
        CellNeighbours[2] = GridCell[i + 1][j][1];
        CellNeighbours[3] = GridCell[i][j + 1][1];
        CellNeighbours[4] = GridCell[i - 1][j][1];
        CellNeighbours[5] = CellNeighbours[6] = 0;
        for (int s = 1; s <= 6; ++s) CellReuseSurfaces[s] = 0;
        // West and south cells of the same block are made earlier in this loop order, so their
        // faces exist and are shared: (5, 3) takes the east face of (4, 3) and the north face of
        // (5, 2). On the block's first row or column the neighbour lies outside the block, and no
        // face is reused.
        if (i > r.IFirst && CellNeighbours[4] != 0) CellReuseSurfaces[4] = Csurfe[CellNeighbours[4]];
        if (j > r.JFirst && CellNeighbours[1] != 0) CellReuseSurfaces[1] = Csurfn[CellNeighbours[1]];
        MakeCellSurfacesPoints(GridCell[i][j][1]);
        if (CellListFull()) return CapacityStop(NoCells);
      }
  }

  // Raised only now, since the loops above run to NoBlocks and must not meet the new block.
  NoBlocks = n;
  h.LastCell = NoCells;
  h.LastSurface = NoSurfaces;
  h.LastPoint = NoPoints;
  CellFirst = h.FirstCell;
  CellLast = NoCells;
  if (NoConnections > 0) JoinOpenSides(h.FirstCell, h.LastCell);
  return 0;
}

}  // namespace telvo

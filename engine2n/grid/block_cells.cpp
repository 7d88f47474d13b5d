#include "grid/block_cells.h"

#include <algorithm>

#include "grid/build_log.h"
#include "grid/make_cell.h"
#include "model/model.h"

namespace telvo {

bool IsAdaptiveRecord(int b) { return b >= 2 && Blocks[b].WetDryBlock == 1; }

bool IsGridLevelRecord(int b) { return Blocks[b].GridLevel >= 2; }

void BlockStart(int b) {
  Blocks[b].FirstCell = NoCells + 1;
  Blocks[b].FirstSurface = NoSurfaces + 1;
  Blocks[b].FirstPoint = NoPoints + 1;
}

void BlockEnd(int b) {
  Blocks[b].LastCell = NoCells;
  Blocks[b].LastSurface = NoSurfaces;
  Blocks[b].LastPoint = NoPoints;
}

void NumberBlockColumns(int b, bool unmarkedOnly) {
  const BlockRecord& r = Blocks[b];
  const int nk = NoGridLinesK;
  for (int j = r.JFirst; j <= r.JLast; ++j)
    for (int i = r.IFirst; i <= r.ILast; ++i) {
      for (int k = 1; k <= nk; ++k) GridCell[i][j][k] = 0;
      if (r.FixedLevels != 1) ColNoCellsUsed[i][j] = r.NoLevels;
      const int n = ColNoCellsUsed[i][j];
      // "0 = no cell": a column without cells keeps 0 in slot 0.
      if (n > 0 && (!unmarkedOnly || ColumnMarkGrid[i][j] == 0)) GridZ[i][j][0] = (double)(NoCells + 1);
      for (int k = nk - n + 1; k <= nk; ++k) GridCell[i][j][k] = ++NoCells;
    }
}

bool CellListFull() { return NoPoints >= MaxPoints - 1 || NoSurfaces >= MaxFlater - 1 || NoCells >= MaxCeller - 1; }

int CellCapacityResult() {
  if (!CellListFull()) return 0;
  GridLogLine(
      "Error: Unstructured arrays are too small. Increase with the F 65 data set.\n"
      "NoPoints=%d, MaxPoints=%d\n"
      "NoSurface=%d, MaxFlater=%d\n"
      "NoCells=%d, MaxCeller=%d\n",
      NoPoints, MaxPoints, NoSurfaces, MaxFlater, NoCells, MaxCeller);
  return -std::max({NoCells, NoSurfaces, NoPoints});
}

int MakeBlockCellsFromLevels(int b) {
  const BlockRecord& r = Blocks[b];
  const int nk = NoGridLinesK;
  for (int j = r.JFirst; j <= r.JLast; ++j)
    for (int i = r.IFirst; i <= r.ILast; ++i)
      for (int k = 1; k <= nk; ++k) {
        const int c = GridCell[i][j][k];
        if (c <= 0) continue;
        // A cell whose own number lies beyond the arrays is never made (a
        // block numbered far past the capacity stops at its first cell).
        if (c >= MaxCeller) return CellCapacityResult();
        const int pi[9] = {0, i - 1, i, i, i - 1, i - 1, i, i, i - 1};
        const int pj[9] = {0, j - 1, j - 1, j, j, j - 1, j - 1, j, j};
        for (int n = 1; n <= 8; ++n) {
          CellCornerX[n] = GridX[pi[n]][pj[n]];
          CellCornerY[n] = GridY[pi[n]][pj[n]];
          CellCornerZ[n] = GridZ[pi[n]][pj[n]][n <= 4 ? k - 1 : k];
        }
        CellNeighbours[1] = GridCell[i][j - 1][k];
        CellNeighbours[2] = GridCell[i + 1][j][k];
        CellNeighbours[3] = GridCell[i][j + 1][k];
        CellNeighbours[4] = GridCell[i - 1][j][k];
        CellNeighbours[5] = GridCell[i][j][k - 1];
        CellNeighbours[6] = GridCell[i][j][k + 1];
        for (int s = 1; s <= 6; ++s) CellReuseSurfaces[s] = 0;
        if (i > r.IFirst && CellNeighbours[4] != 0) CellReuseSurfaces[4] = Csurfe[CellNeighbours[4]];
        if (j > r.JFirst && CellNeighbours[1] != 0) CellReuseSurfaces[1] = Csurfn[CellNeighbours[1]];
        if (k > 1) CellReuseSurfaces[5] = Csurft[CellNeighbours[5]];
        MakeCellSurfacesPoints(c);
        if (int stop = CellCapacityResult()) return stop;
      }
  return 0;
}

}  // namespace telvo

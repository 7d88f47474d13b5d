/*
 * Numbers a block's cells and builds them. The block's ranges are taken from the running global
 * counts, so a block must be started, numbered, made and ended before the next one begins.
 */
#include "grid/block_cells.h"

#include <algorithm>

#include "grid/build_log.h"
#include "grid/cell_loop.h"
#include "model/model.h"

namespace telvo {

bool IsAdaptiveRecord(int b) { return b >= 2 && Blocks[b].WetDryBlock == 1; }

bool IsGridLevelRecord(int b) { return Blocks[b].GridLevel >= 2; }

bool RuleSkipsBlock(int b) { return Blocks[b].Type == 1 || IsAdaptiveRecord(b) || IsGridLevelRecord(b); }

void BlockStart(int b) {
  // A block that adds nothing ends with LastCell one below FirstCell, so a loop over its range
  // runs zero times.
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
      // With FixedLevels 1 the counts already in ColNoCellsUsed are kept, so they must be set
      // before this call.
      if (r.FixedLevels != 1) ColNoCellsUsed[i][j] = r.NoLevels;
      const int n = ColNoCellsUsed[i][j];
      // "0 = no cell": a column without cells keeps 0 in slot 0.
      if (n > 0 && (!unmarkedOnly || ColumnMarkGrid[i][j] == 0)) GridZ[i][j][0] = (double)(NoCells + 1);
      // With nk = 10 and n = 3, levels 8, 9 and 10 get rising numbers from the bottom up; n = 0
      // leaves the whole column at 0.
      for (int k = nk - n + 1; k <= nk; ++k) GridCell[i][j][k] = ++NoCells;
    }
}

bool CellListFull() { return NoPoints >= MaxPoints - 1 || NoSurfaces >= MaxFlater - 1 || NoCells >= MaxCeller - 1; }

int CellCapacityResult() {
  if (!CellListFull()) return 0;
  GridRefusal(
      "Error: %s\n"
      "NoPoints=%d, MaxPoints=%d\n"
      "NoSurface=%d, MaxFlater=%d\n"
      "NoCells=%d, MaxCeller=%d\n",
      CapacityText, NoPoints, MaxPoints, NoSurfaces, MaxFlater, NoCells, MaxCeller);
  return -std::max({NoCells, NoSurfaces, NoPoints});
}

int MakeBlockCellsFromLevels(int b) {
  auto levels = [](const CellSpot& s, int, int pi, int pj, double& bottom, double& top) {
    bottom = GridZ[pi][pj][s.k - 1];
    top = GridZ[pi][pj][s.k];
  };
  return MakeRuleCells(b, levels, KeepLinks{}, KeepPlaces{});
}

}  // namespace telvo

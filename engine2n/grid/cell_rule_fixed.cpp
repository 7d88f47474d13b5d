/*
 * Builds each block in turn: corner levels and counts first, then column numbers, then the cells
 * made from both. Terrain blocks cut the shared level table at the bed and flatten every column's
 * levels, while box blocks divide their own depth evenly. The levels in GridZ must be final before
 * cells are made.
 */
#include "grid/cell_rule_fixed.h"

#include <algorithm>

#include "grid/block_cells.h"
#include "model/model.h"

namespace telvo {

namespace {

void TerrainLevels(const BlockRecord& r) {
  const int nk = NoGridLinesK;
  for (int j = r.JFirst - 1; j <= r.JLast; ++j)
    for (int i = r.IFirst - 1; i <= r.ILast; ++i) {
      auto z = GridZ[i][j];
      int kb = 1;
      // With table levels -3, -2, -1, 0 for k = 1 to 4 and a bed at -1.5, the walk stops at k = 2:
      // three levels are counted and the bed drops to -2.
      for (int k = nk; k >= 1; --k) {
        z[k] = VerticalDistribution[k];
        ColNoCells[i][j] += 1;
        kb = k;
        // Level 1 is read after level k was written: at k = 1 this holds.
        if (VerticalDistribution[k] < z[1] + 1e-8) break;
      }
      z[1] = z[kb];
      for (int k = kb; k >= 2; --k) z[k] = z[kb];
    }

  const int maxCells = nk - 1;
  for (int j = r.JFirst; j <= r.JLast; ++j)
    for (int i = r.IFirst; i <= r.ILast; ++i) {
      int n = std::max({ColNoCells[i - 1][j - 1], ColNoCells[i][j - 1], ColNoCells[i][j], ColNoCells[i - 1][j]}) - 1;
      // A grid point shared by two blocks is counted by both.
      n = std::min(n, maxCells);
      if (ColumnMarkGrid[i][j] == 1) n = 0;
      ColNoCellsUsed[i][j] = n;
    }

  // Flattening in loop order: a column sees the levels earlier columns lowered.
  for (int j = r.JFirst; j <= r.JLast; ++j)
    for (int i = r.IFirst; i <= r.ILast; ++i) {
      const int n = ColNoCellsUsed[i][j];
      // A column of n cells has n + 1 boundaries. Each takes its lowest corner's value, which
      // makes the layers horizontal; the cap at nk - 1 cells keeps L at 1 or above.
      for (int L = nk; L >= nk - n; --L) {
        double& a = GridZ[i - 1][j - 1][L];
        double& b = GridZ[i][j - 1][L];
        double& c = GridZ[i][j][L];
        double& d = GridZ[i - 1][j][L];
        const double m = std::min({a, b, c, d});
        a = b = c = d = m;
      }
    }
}

}  // namespace

void BoxBlockLevels(const BlockRecord& r) {
  const int nk = NoGridLinesK;
  for (int j = r.JFirst - 1; j <= r.JLast; ++j)
    for (int i = r.IFirst - 1; i <= r.ILast; ++i) {
      ColNoCells[i][j] = r.NoLevels + 1;
      // BlockLevel 10, BlockDepth 8 and 4 levels give boundaries at 2, 4, 6, 8 and 10.
      for (int k = nk - r.NoLevels; k <= nk; ++k) GridZ[i][j][k] = r.BlockLevel - (nk - k) * r.BlockDepth / r.NoLevels;
    }
}

int CellRuleFixedLevels() {
  for (int b = 1; b <= NoBlocks; ++b) {
    if (RuleSkipsBlock(b)) continue;
    const BlockRecord& r = Blocks[b];
    BlockStart(b);
    if (r.FixedLevels == 1)
      TerrainLevels(r);
    else
      BoxBlockLevels(r);
    NumberBlockColumns(b, true);
    // A nonzero result ends the build at once, without BlockEnd for this block.
    if (int stop = MakeBlockCellsFromLevels(b)) return stop;
    BlockEnd(b);
  }
  return 0;
}

}  // namespace telvo

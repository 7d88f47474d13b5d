#include "grid/cell_rule_kept_bed.h"

#include <algorithm>
#include <cmath>

#include "grid/block_cells.h"
#include "grid/cell_rule_depth.h"
#include "grid/cell_rule_fixed.h"
#include "model/model.h"

namespace telvo {

namespace {

void KeptBedLevels(const BlockRecord& r) {
  const int nk = NoGridLinesK;
  if (nk > 1)
    for (int j = r.JFirst - 1; j <= r.JLast; ++j)
      for (int i = r.IFirst - 1; i <= r.ILast; ++i) {
        auto z = GridZ[i][j];
        // Level 1, the bed, is only read.
        int k = nk;
        for (; k >= 2; --k) {
          z[k] = VerticalDistribution[k];
          if (VerticalDistribution[k] < z[1] + 1e-6) {
            for (int kk = k; kk >= 2; --kk) z[kk] = z[1];
            break;
          }
        }
        // A point shared with an earlier block is counted once, not twice.
        ColNoCells[i][j] = nk - std::max(k, 2) + 1;
      }

  SteepReducedCounts(r);
}

// The number of cells to take from column (i, j) whose corner points have
// the level counts nmax..nmin.
int SteepColumnReduction(int i, int j, int nmax, int nmin) {
  const int pi[4] = {i - 1, i, i, i - 1}, pj[4] = {j - 1, j - 1, j, j};
  double d[4];
  for (int n = 0; n < 4; ++n) d[n] = PointDepth(pi[n], pj[n]);
  const double dmax = *std::max_element(d, d + 4), dmin = *std::min_element(d, d + 4);
  // The deepest corner's count, ties going to the corner tested first.
  int deepest = 3;
  if (d[2] >= d[3]) deepest = 2;
  if (d[1] > d[deepest]) deepest = 1;
  if (d[0] > d[deepest]) deepest = 0;
  const int nd = ColNoCells[pi[deepest]][pj[deepest]];
  const double x1 = GridX[i - 1][j - 1], x2 = GridX[i][j - 1], x3 = GridX[i][j], x4 = GridX[i - 1][j];
  const double y1 = GridY[i - 1][j - 1], y2 = GridY[i][j - 1], y3 = GridY[i][j], y4 = GridY[i - 1][j];
  const double area = ((x3 - x1) * (y4 - y2) - (y3 - y1) * (x4 - x2)) * 0.5;
  // A clockwise column has a negative area: its root is no number and the
  // test below fails.
  const double excess = dmax - std::sqrt(area) - dmin;
  if (!(excess > 0 && dmax > 0 && nd > 0)) return 0;
  const double r = std::trunc(excess * nd / (dmax + 1e-20));
  return r < nmax - nmin ? (int)r : nmax - nmin;
}

}  // namespace

void SteepReducedCounts(const BlockRecord& r) {
  for (int j = r.JFirst; j <= r.JLast; ++j)
    for (int i = r.IFirst; i <= r.ILast; ++i) {
      const int c[4] = {ColNoCells[i - 1][j - 1], ColNoCells[i][j - 1], ColNoCells[i][j], ColNoCells[i - 1][j]};
      const int nmax = *std::max_element(c, c + 4), nmin = *std::min_element(c, c + 4);
      ColNoCellsUsed[i][j] = std::max(nmax - 1 - SteepColumnReduction(i, j, nmax, nmin), 0);
    }
}

int CellRuleKeptBed() {
  for (int b = 1; b <= NoBlocks; ++b) {
    if (RuleSkipsBlock(b)) continue;
    const BlockRecord& r = Blocks[b];
    BlockStart(b);
    if (r.FixedLevels == 1)
      KeptBedLevels(r);
    else
      BoxBlockLevels(r);
    NumberBlockColumns(b, false);
    if (int stop = MakeBlockCellsFromLevels(b)) return stop;
    BlockEnd(b);
  }
  return 0;
}

}  // namespace telvo

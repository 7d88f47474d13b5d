#include "grid/cell_rule_depth_scaled.h"

#include <algorithm>

#include "grid/cell_loop.h"
#include "grid/cell_rule_depth.h"
#include "grid/cell_rule_fixed.h"
#include "grid/cell_rule_kept_bed.h"
#include "model/model.h"

namespace telvo {

namespace {

void DepthScaledCounts(const BlockRecord& r) {
  const double scale = MaxDepth + 1e-10;
  SetPointLevels(r, [scale](double d) { return ThresholdLevelCount(d, scale, DepthExponent); });
  SteepReducedCounts(r);
}

// Grid level L of a corner with n levels: evenly from the surface (L = nk)
// down to the bed at L = nk - (n - 1), on the bed below that.
double SpreadLevel(int pi, int pj, int L) {
  const int nk = NoGridLinesK;
  const double zs = GridZ[pi][pj][nk], zb = std::min(GridZ[pi][pj][1], zs);
  const double t = LayerFraction((nk - L) / ((ColNoCells[pi][pj] - 1) + 1e-20));
  return t * zb + (1.0 - t) * zs;
}

int MakeSpreadCells(int b) {
  auto levels = [](const CellSpot& s, int, int pi, int pj, double& bottom, double& top) {
    bottom = SpreadLevel(pi, pj, s.k - 1);
    top = SpreadLevel(pi, pj, s.k);
  };
  return MakeRuleCells(b, levels, KeepLinks{}, KeepPlaces{});
}

}  // namespace

int CellRuleDepthScaled() {
  for (int b = 1; b <= NoBlocks; ++b) {
    if (RuleSkipsBlock(b)) continue;
    const BlockRecord& r = Blocks[b];
    BlockStart(b);
    // A box block takes its levels from GridZ, as under rules 0 and 1: spread
    // from corner counts it has none of, its cells would have no height.
    const bool box = r.FixedLevels != 1;
    if (box)
      BoxBlockLevels(r);
    else
      DepthScaledCounts(r);
    NumberBlockColumns(b, false);
    if (int stop = box ? MakeBlockCellsFromLevels(b) : MakeSpreadCells(b)) return stop;
    BlockEnd(b);
  }
  return 0;
}

}  // namespace telvo

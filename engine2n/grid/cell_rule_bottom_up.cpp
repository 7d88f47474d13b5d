#include "grid/cell_rule_bottom_up.h"

#include <algorithm>

#include "grid/cell_loop.h"
#include "grid/cell_rule_depth.h"
#include "grid/wetdry_masks.h"
#include "model/model.h"

namespace telvo {

namespace {

// The deeper end (a, b) of an edge whose two cells both have at least m
// cells, m at least the edge's level counts, gets m levels; equal depths
// raise a.
void RaiseEdge(int m, int ai, int aj, int bi, int bj) {
  if (m < std::max(ColNoCells[ai][aj], ColNoCells[bi][bj])) return;
  auto& n = PointDepth(bi, bj) > PointDepth(ai, aj) ? ColNoCells[bi][bj] : ColNoCells[ai][aj];
  n = std::max(n, m);
}

// "F 231" 1: counts raised in place as the pass goes, column counts fixed.
void RaiseEdges(const BlockRecord& r) {
  for (int j = r.JFirst; j <= r.JLast - 1; ++j)
    for (int i = r.IFirst; i <= r.ILast - 1; ++i) {
      RaiseEdge(std::min(ColNoCellsUsed[i][j], ColNoCellsUsed[i + 1][j]), i, j - 1, i, j);
      RaiseEdge(std::min(ColNoCellsUsed[i][j], ColNoCellsUsed[i][j + 1]), i - 1, j, i, j);
    }
}

void NumberFromTheBed(const BlockRecord& r) {
  for (int j = r.JFirst; j <= r.JLast; ++j)
    for (int i = r.IFirst; i <= r.ILast; ++i) {
      for (int k = 1; k <= NoGridLinesK; ++k) GridCell[i][j][k] = 0;
      const int u = ColNoCellsUsed[i][j];
      if (u >= 1) GridZ[i][j][0] = (double)(NoCells + 1);
      for (int k = 1; k <= u; ++k) GridCell[i][j][k] = ++NoCells;
    }
}

// Boundary L of a corner with n levels, counted from the bed: evenly from
// the bed to the surface, every boundary above n - 1 on the surface.  Rule 4
// keeps a column's top cell in the top layer: no bottom, and no top but the
// column's own, lies above boundary n - 2.
double BottomUpLevel(int pi, int pj, int L, bool limit) {
  const int n = ColNoCells[pi][pj];
  const double den = n - 1 + 1e-10;
  double t = 1.0 - L / den;
  if (limit && n > 2) t = std::max(t, 1.0 / den);
  t = LayerFraction(t);
  const double zb = GridZ[pi][pj][1], zs = GridZ[pi][pj][NoGridLinesK];
  return std::min(zs, t * zb + (1.0 - t) * zs);
}

}  // namespace

int CellRuleBottomUp(bool topLayerKept, double D) {
  for (int b = 1; b <= NoBlocks; ++b) {
    if (RuleSkipsBlock(b)) continue;
    const BlockRecord& r = Blocks[b];
    BlockStart(b);
    SetPointLevels(r, [D](double d) { return ThresholdLevelCount(d, D, DepthExponent); });
    FixWetDryMasks(r.IFirst, r.ILast, r.JFirst, r.JLast);
    SetColumnCounts(r);
    if (F231Flag == 1) {
      RaiseEdges(r);
      SetColumnCounts(r);
    }
    RemoveIsolatedColumns(r.IFirst, r.ILast, r.JFirst, r.JLast);
    NumberFromTheBed(r);

    auto levels = [topLayerKept](const CellSpot& s, int, int pi, int pj, double& bottom, double& top) {
      bottom = BottomUpLevel(pi, pj, s.k - 1, topLayerKept);
      top = BottomUpLevel(pi, pj, s.k, topLayerKept && s.k != s.u && s.k > ColNoCells[pi][pj] - 2);
    };
    // Rule 4: a top cell meets the neighbour's top cell; a lower cell at or
    // above the neighbour's top has no neighbour.  Bottom cells keep theirs.
    auto links = [topLayerKept, &r](const CellSpot& s, int* nb) {
      if (!topLayerKept || s.k <= 1) return;
      for (int side = 1; side <= 4; ++side) {
        if (AtBlockEdge(r, s.i, s.j, side)) continue;
        const int ni = s.i + SideDi[side], nj = s.j + SideDj[side];
        const int u = ColNoCellsUsed[ni][nj];
        if (s.k == s.u)
          nb[side] = u > 0 ? GridCell[ni][nj][u] : 0;
        else if (s.k >= u)
          nb[side] = 0;
      }
    };
    if (int stop = MakeRuleCells(b, levels, links, KeepPlaces{})) return stop;
    BlockEnd(b);
  }
  return 0;
}

}  // namespace telvo

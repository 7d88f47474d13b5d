#include "grid/cell_rule_hung.h"

#include <algorithm>
#include <cmath>

#include "grid/cell_loop.h"
#include "grid/cell_rule_depth.h"
#include "model/model.h"

namespace telvo {

namespace {

// The exponent of these rules; "F 87" does not act on them.
constexpr double HungExponent = 0.6;

int HungPointCount(int rule, double d, double D) {
  if (rule == 6) return d < DepthLimit2 ? 1 : std::min(std::max(PowerLevelCount(d, D, HungExponent), 3), NoGridLinesK);
  return ThresholdLevelCount(d, D, HungExponent);
}

// The upper end of every bed edge steeper than 2 gets state 1.
void MarkSteepEdge(int ai, int aj, int bi, int bj) {
  const double dx = GridX[bi][bj] - GridX[ai][aj], dy = GridY[bi][bj] - GridY[ai][aj];
  const double s = (GridZ[bi][bj][1] - GridZ[ai][aj][1]) / std::sqrt(dx * dx + 1e-20 + dy * dy);
  if (s > 2)
    ColWorkC[bi][bj] = 1;
  else if (s < -2)
    ColWorkC[ai][aj] = 1;
}

void MarkSteepCorners(const BlockRecord& r) {
  for (int j = r.JFirst - 1; j <= r.JLast; ++j)
    for (int i = r.IFirst; i <= r.ILast; ++i) MarkSteepEdge(i - 1, j, i, j);
  for (int j = r.JFirst; j <= r.JLast; ++j)
    for (int i = r.IFirst - 1; i <= r.ILast; ++i) MarkSteepEdge(i, j - 1, i, j);
}

// Rule 5: boundaries evenly from the surface to the bed, those beyond the
// corner's last level on the bed.
void LevelsOntoTheBed(const CellSpot& s, int, int pi, int pj, double& bottom, double& top) {
  const int nk = NoGridLinesK;
  const double den = (ColNoCells[pi][pj] - 1) + 1e-10;
  bottom = LevelBelowSurface(pi, pj, LayerFraction((nk - s.k + 1) / den));
  top = LevelBelowSurface(pi, pj, LayerFraction((nk - s.k) / den));
}

// Rule 7: a marked corner (state 1) continues its layers below the bed; at
// another corner a bottom below the bed turns the corner's state to -1, and
// from then on no top there lies below the bottom layer.
void LevelsSteep(const CellSpot& s, int, int pi, int pj, double& bottom, double& top) {
  const int nk = NoGridLinesK, n = ColNoCells[pi][pj];
  const double den = (n - 1) + 1e-10;
  int& state = ColWorkC[pi][pj];
  // A point of one level has no layer thickness to continue with.
  auto belowTheBed = [n](double t) { return n == 1 ? std::min(t, 1.0) : t; };
  double t = (nk - s.k + 1) / den;
  if (state == 1) {
    if (t < 1e-10) t = 0.0;
    t = belowTheBed(t);
  } else if (t > 1) {
    state = -1;
    if (s.m > 1) t = std::min(t, 1.0 - 1.0 / den);
    t = LayerFraction(std::min(t, 1.0));
  } else {
    t = LayerFraction(t);
  }
  bottom = LevelBelowSurface(pi, pj, t);

  t = (nk - s.k) / den;
  if (state == -1)
    t = LayerFraction(std::min(t, 1.0 - 1.0 / den));
  else if (state == 1)
    t = belowTheBed(t < 1e-10 ? 0.0 : t);
  else
    t = LayerFraction(t);
  top = LevelBelowSurface(pi, pj, t);
}

// Rule 7's shared corners of each side (south, east, north, west) of column
// (i, j), as corner numbers.
constexpr int SideCornerA[5] = {0, 1, 2, 3, 4}, SideCornerB[5] = {0, 2, 3, 4, 1};

bool SharedCornerMarked(const CellSpot& s, int side) {
  for (int n : {SideCornerA[side], SideCornerB[side]})
    if (ColWorkC[s.i + CornerDi[n]][s.j + CornerDj[n]] == 1) return true;
  return false;
}

}  // namespace

int CellRuleHung(int rule, double D) {
  for (int b = 1; b <= NoBlocks; ++b) {
    if (RuleSkipsBlock(b)) continue;
    const BlockRecord& r = Blocks[b];
    BlockStart(b);
    // Rules 5 and 6 leave other blocks open: no counts, no cells.
    if (rule == 7 || r.FixedLevels == 1) {
      SetPointLevels(r, [rule, D](double d) { return HungPointCount(rule, d, D); });
      SetColumnCounts(r);
    }
    NumberFromTheSurface(r);
    if (rule == 7) MarkSteepCorners(r);

    auto links = [rule, &r](const CellSpot& s, int* nb) {
      if (rule == 5) return;
      for (int side = 1; side <= 4; ++side)
        nb[side] = LinkAcross(s, s.i + SideDi[side], s.j + SideDj[side], AtBlockEdge(r, s.i, s.j, side),
                              rule == 7 && SharedCornerMarked(s, side));
    };
    int stop = 0;
    if (rule == 5)
      stop = MakeRuleCells(b, LevelsOntoTheBed, links, KeepPlaces{});
    else if (rule == 6)
      stop = MakeRuleCells(b, LevelsAboveBottomLayer, links, KeepPlaces{});
    else
      stop = MakeRuleCells(b, LevelsSteep, links, KeepPlaces{});
    if (stop) return stop;
    BlockEnd(b);
  }
  return 0;
}

}  // namespace telvo

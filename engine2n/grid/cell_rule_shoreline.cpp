#include "grid/cell_rule_shoreline.h"

#include <algorithm>

#include "grid/cell_loop.h"
#include "grid/cell_rule_depth.h"
#include "model/model.h"

namespace telvo {

namespace {

int PointCount(int rule, double d, double D) {
  if (rule == 10) return d < DepthLimit2 ? 1 : PowerLevelCount(d, D, DepthExponent);
  return ThresholdLevelCount(d, D, DepthExponent);
}

// Rule 12: two one-cell columns over a face whose corners hold less than
// "F 86" of water between them are not linked.
bool ShallowFace(const CellSpot& s, int side) {
  static constexpr int a[5] = {0, 1, 2, 3, 4}, b[5] = {0, 2, 3, 4, 1};
  const int ni = s.i + SideDi[side], nj = s.j + SideDj[side];
  if (s.u != 1 || ColNoCellsUsed[ni][nj] != 1) return false;
  const double da = PointDepth(s.i + CornerDi[a[side]], s.j + CornerDj[a[side]]);
  const double db = PointDepth(s.i + CornerDi[b[side]], s.j + CornerDj[b[side]]);
  return std::max(da, 0.0) + std::max(db, 0.0) < DepthLimit2;
}

// The shoreline fitting of a bottom cell, in the work record's corners.
class Shoreline {
 public:
  explicit Shoreline(const CellSpot& s) : i_(s.i), j_(s.j) {
    for (int n = 1; n <= 4; ++n) d_[n] = PointDepth(i_ + CornerDi[n], j_ + CornerDj[n]);
  }

  void Fit() {
    const int S = CellNeighbours[1], E = CellNeighbours[2], N = CellNeighbours[3], W = CellNeighbours[4];
    // Stage 1: a dry corner on a closed side slides along the open side.
    struct Move {
      int c, w;
      bool closed, open;
    };
    const Move moves[8] = {{1, 4, S == 0, W >= 1}, {2, 3, S == 0, E >= 1}, {4, 1, N == 0, W >= 1},
                           {3, 2, N == 0, E >= 1}, {1, 2, W == 0, S >= 1}, {4, 3, W == 0, N >= 1},
                           {2, 1, E == 0, S >= 1}, {3, 4, E == 0, N >= 1}};
    for (const Move& m : moves)
      if (Dry(m.c) && Wet(m.w) && m.closed && m.open && DiagonalEmpty(m.c)) Slide(m.c, m.w);
    // Stage 2: corners with no neighbour on either of their faces.
    if (S == 0) {
      if (W == 0) Convex(1, 4, 2, 2);
      if (E == 0) Convex(2, 1, 3, 1);
    }
    if (N == 0) {
      if (E == 0) Convex(3, 2, 4, 2);
      if (W == 0) Convex(4, 3, 1, 3);
    }
  }

 private:
  // A depth of exactly 0 is neither dry nor wet.
  bool Dry(int c) const { return d_[c] < 0; }
  bool Wet(int c) const { return d_[c] > 0; }

  // The column that touches this one only at corner c; empty when it has no
  // cell at its lowest level (it may belong to another block).
  bool DiagonalEmpty(int c) const {
    static constexpr int di[5] = {0, -1, 1, 1, -1}, dj[5] = {0, -1, -1, 1, 1};
    const int ci = i_ + di[c], cj = j_ + dj[c];
    return GridCell[ci][cj][NoGridLinesK - ColNoCellsUsed[ci][cj] + 1] == 0;
  }

  // Corner c (and the corner above it) towards grid point w, from the grid
  // points' positions, by the fraction where the depth is 0, at most "F 89".
  void Slide(int c, int w) {
    const double t = std::min((0 - d_[c]) / (d_[w] - d_[c]), Rule10Value);
    const int ci = i_ + CornerDi[c], cj = j_ + CornerDj[c], wi = i_ + CornerDi[w], wj = j_ + CornerDj[w];
    Put(c, (1 - t) * GridX[ci][cj] + t * GridX[wi][wj], (1 - t) * GridY[ci][cj] + t * GridY[wi][wj]);
  }

  void Put(int c, double x, double y) {
    CellCornerX[c] = CellCornerX[c + 4] = x;
    CellCornerY[c] = CellCornerY[c + 4] = y;
  }

  double Distance2(int c, int w) const {
    const double dx = CellCornerX[c] - CellCornerX[w], dy = CellCornerY[c] - CellCornerY[w];
    return dx * dx + dy * dy;
  }

  // Corner c with neighbours a and b along its two sides: slide towards the
  // wet one of them, or, with both dry, take the current place of the nearer
  // (`first` when strictly nearer, else the other).
  void Convex(int c, int a, int b, int first) {
    if (!DiagonalEmpty(c) || !Dry(c)) return;
    if (Wet(a) && Dry(b)) {
      Slide(c, a);
    } else if (Dry(a)) {
      if (Wet(b)) {
        Slide(c, b);
      } else if (Dry(b)) {
        const int other = first == a ? b : a;
        const int to = Distance2(c, first) - Distance2(c, other) < 0 ? first : other;
        Put(c, CellCornerX[to], CellCornerY[to]);
      }
    }
  }

  int i_, j_;
  double d_[5];
};

}  // namespace

int CellRuleShoreline(int rule, double D) {
  for (int b = 1; b <= NoBlocks; ++b) {
    if (RuleSkipsBlock(b)) continue;
    const BlockRecord& r = Blocks[b];
    BlockStart(b);
    // Only blocks of FixedLevels 1 are counted: the others get no cells.
    if (r.FixedLevels == 1) {
      SetPointLevels(r, [rule, D](double d) { return PointCount(rule, d, D); });
      SetColumnCounts(r);
      NumberFromTheSurface(r);
      auto links = [rule, &r](const CellSpot& s, int* nb) {
        for (int side = 1; side <= 4; ++side) {
          const bool edge = AtBlockEdge(r, s.i, s.j, side) || (rule == 12 && ShallowFace(s, side));
          nb[side] = LinkAcross(s, s.i + SideDi[side], s.j + SideDj[side], edge, false);
        }
      };
      // Rule 10 moves the bottom cell's corners; the cells above stand on the
      // points the bottom cell actually got (a shared point keeps the place
      // an earlier column gave it), so that no column is skewed.
      auto place = [rule](const CellSpot& s) {
        if (rule != 10) return;
        if (s.m == 1) {
          Shoreline(s).Fit();
          return;
        }
        const int bottom = GridCell[s.i][s.j][s.k - s.m + 1];
        const int p[5] = {0, Cpoint5[bottom], Cpoint6[bottom], Cpoint7[bottom], Cpoint8[bottom]};
        for (int n = 1; n <= 4; ++n) {
          CellCornerX[n] = CellCornerX[n + 4] = Pointx[p[n]];
          CellCornerY[n] = CellCornerY[n + 4] = Pointy[p[n]];
        }
      };
      if (int stop = MakeRuleCells(b, LevelsAboveBottomLayer, links, place)) return stop;
    }
    BlockEnd(b);
  }
  return 0;
}

}  // namespace telvo

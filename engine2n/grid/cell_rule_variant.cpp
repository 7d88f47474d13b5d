#include "grid/cell_rule_variant.h"

#include <algorithm>

#include "grid/cell_loop.h"
#include "grid/cell_rule_depth.h"
#include "model/model.h"

namespace telvo {

namespace {

void CountColumns(const BlockRecord& r) {
  const int nk = NoGridLinesK;
  for (int j = r.JFirst; j <= r.JLast; ++j)
    for (int i = r.IFirst; i <= r.ILast; ++i) {
      int n = ColumnCountFromCorners(i, j);
      int sum = 0;
      for (int c = 1; c <= 4; ++c) sum += ColNoCells[i + CornerDi[c]][j + CornerDj[c]];
      if (sum < 2) n = 0;
      n = std::min(n, nk - 1);
      if (ColumnMarkGrid[i][j] == 1) n = 0;
      ColNoCellsUsed[i][j] = n;
    }
}

// Per grid point the smallest and largest positive count of the columns
// (i, j), (i + 1, j), (i + 1, j + 1) and (i, j + 1) around it.
void PointExtremes(const BlockRecord& r) {
  for (int j = r.JFirst - 1; j <= r.JLast; ++j)
    for (int i = r.IFirst - 1; i <= r.ILast; ++i) {
      const int u[4] = {ColNoCellsUsed[i][j], ColNoCellsUsed[i + 1][j], ColNoCellsUsed[i + 1][j + 1],
                        ColNoCellsUsed[i][j + 1]};
      int lo = 0, hi = 0;
      for (int n : u)
        if (n > 0) {
          lo = lo == 0 ? n : std::min(lo, n);
          hi = std::max(hi, n);
        }
      ColWorkA[i][j] = lo;
      ColWorkB[i][j] = hi;
    }
}

// Cell m of a column at level m + 1, from the bed up.
void NumberFromLevelTwo(const BlockRecord& r) {
  for (int j = r.JFirst; j <= r.JLast; ++j)
    for (int i = r.IFirst; i <= r.ILast; ++i) {
      for (int k = 1; k <= NoGridLinesK; ++k) GridCell[i][j][k] = 0;
      const int n = ColNoCellsUsed[i][j];
      if (n <= 0) continue;
      GridZ[i][j][0] = (double)(NoCells + 1);
      for (int k = 2; k <= n + 1; ++k) GridCell[i][j][k] = ++NoCells;
    }
}

int MakeVariantCells(int b) {
  const BlockRecord& r = Blocks[b];
  auto levels = [](const CellSpot& s, int, int pi, int pj, double& bottom, double& top) {
    VariantCornerLevels(s, pi, pj, bottom, top);
  };
  // The cell of the same position, or the top cell of a shorter column.
  auto links = [&r](const CellSpot& s, int* nb) {
    for (int side = 1; side <= 4; ++side) {
      const int xi = s.i + SideDi[side], xj = s.j + SideDj[side];
      const int n = ColNoCellsUsed[xi][xj];
      nb[side] = AtBlockEdge(r, s.i, s.j, side) || n <= 0 ? 0 : GridCell[xi][xj][std::min(s.m, n) + 1];
    }
  };
  // The top cell of the shorter column and the cells of the taller one from
  // its position up make faces of their own; the lists join them.
  auto place = [](const CellSpot& s) {
    for (int side : {1, 4}) {
      const int n = ColNoCellsUsed[s.i + SideDi[side]][s.j + SideDj[side]];
      if (n != s.u && s.m >= std::min(s.u, n)) CellReuseSurfaces[side] = 0;
    }
  };
  return MakeRuleCells(b, levels, links, place);
}

// One side of a top cell T: its lists, T's own face on that side, a listed
// cell's face towards T, and whether T lies on the low side (Fcell1) of the
// faces between them.
struct ListSide {
  Array1<int>& count;
  Array2<int>& list;
  Array1<int>& ownFace;
  Array1<int>& otherFace;
  bool low;
};

void ListSurplusCells(const BlockRecord& r) {
  const ListSide sides[4] = {{Cnomults, Cmults, Csurfs, Csurfn, false},
                             {Cnomulte, Cmulte, Csurfe, Csurfw, true},
                             {Cnomultn, Cmultn, Csurfn, Csurfs, true},
                             {Cnomultw, Cmultw, Csurfw, Csurfe, false}};
  for (int j = r.JFirst; j <= r.JLast; ++j)
    for (int i = r.IFirst; i <= r.ILast; ++i) {
      const int n = ColNoCellsUsed[i][j];
      if (n <= 0) continue;
      const int T = GridCell[i][j][n + 1];
      const bool inside[5] = {false, j > r.JFirst, i < r.ILast, j < r.JLast, i > r.IFirst};
      for (int side = 1; side <= 4; ++side) {
        if (!inside[side]) continue;
        const int xi = i + SideDi[side], xj = j + SideDj[side];
        const int nX = ColNoCellsUsed[xi][xj];
        if (nX <= n) continue;
        const ListSide& L = sides[side - 1];
        const int c = nX - n + 1;
        const int first = GridCell[xi][xj][n + 1];
        L.count[T] = c;
        for (int q = 0; q < c; ++q) {
          L.list[T][q] = first + q;
          (L.low ? Fcell1 : Fcell2)[L.otherFace[first + q]] = T;
        }
        // T's own face names the middle one of them.
        const int face = L.ownFace[T];
        (L.low ? Fcell2 : Fcell1)[face] = first + c / 2;
        FsideOpen[face] = 1;
      }
    }
}

}  // namespace

void VariantCornerLevels(const CellSpot& s, int pi, int pj, double& bottom, double& top) {
  const int N = ColNoCells[pi][pj], A = ColWorkA[pi][pj], B = ColWorkB[pi][pj];
  const int m = s.m, n = s.u;
  const double Q = A + (B - A) * A;
  // The taller column's cells from the shorter one's top layer up share it.
  const bool shared = A <= m && n > A;
  double fb, ft;
  if (N <= 1)
    fb = 1.0;
  else if (shared)
    fb = 1.0 - (B - m + 1) / Q;
  else
    fb = (m - 1) / (A + 1e-10);
  if (N <= 1 || m == n)
    ft = 1.0;
  else if (shared)
    ft = 1.0 - (B - m) / Q;
  else
    ft = m / (A + 1e-10);
  fb = LayerFraction(fb);
  ft = LayerFraction(ft);
  const double zb = GridZ[pi][pj][1], zs = GridZ[pi][pj][NoGridLinesK];
  bottom = (1.0 - fb) * zb + fb * zs;
  top = (1.0 - ft) * zb + ft * zs;
}

int CellRuleVariant(double D) {
  for (int b = 1; b <= NoBlocks; ++b) {
    if (RuleSkipsBlock(b)) continue;
    const BlockRecord& r = Blocks[b];
    BlockStart(b);
    if (r.FixedLevels == 1) {
      SetPointLevels(r, [D](double d) { return ThresholdLevelCount(d, D, DepthExponent); });
      CountColumns(r);
      PointExtremes(r);
      NumberFromLevelTwo(r);
      if (int stop = MakeVariantCells(b)) return stop;
    }
    BlockEnd(b);
  }
  for (int b = 1; b <= NoBlocks; ++b)
    if (!RuleSkipsBlock(b)) ListSurplusCells(Blocks[b]);
  return 0;
}

}  // namespace telvo

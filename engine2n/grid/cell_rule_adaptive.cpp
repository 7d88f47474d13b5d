#include "grid/cell_rule_adaptive.h"

#include <algorithm>
#include <cmath>

#include "grid/cell_loop.h"
#include "grid/cell_rule_depth.h"
#include "grid/wetdry_masks.h"
#include "model/model.h"

namespace telvo {

namespace {

// "F 238": a nested block of NestLevel 1 takes a preset surface (1) or bed
// (2) on every build, before anything else of the block.
void PresetLevels(const BlockRecord& r) {
  if (r.NestLevel != 1 || (Rule8Option != 1 && Rule8Option != 2)) return;
  const int k = Rule8Option == 1 ? NoGridLinesK : 1;
  for (int j = r.JFirst - 1; j <= r.JLast; ++j)
    for (int i = r.IFirst - 1; i <= r.ILast; ++i) GridZ[i][j][k] = Rule8Value;
}

double CornerDepthSum(int i, int j) {
  double sum = 0.0;
  for (int n = 1; n <= 4; ++n) sum += PointDepth(i + CornerDi[n], j + CornerDj[n]);
  return sum;
}

int CornerCountSum(int i, int j) {
  int sum = 0;
  for (int n = 1; n <= 4; ++n) sum += ColNoCells[i + CornerDi[n]][j + CornerDj[n]];
  return sum;
}

void CountColumns(const BlockRecord& r) {
  const int g = GridAlgorithm;
  for (int j = r.JFirst; j <= r.JLast; ++j)
    for (int i = r.IFirst; i <= r.ILast; ++i) {
      int& n = ColNoCellsUsed[i][j];
      n = ColumnCountFromCorners(i, j);
      // A column dry in the previous grid stays dry while shallow.
      if (g == 13 && OldBottomCell[i][j] == 0 && 0.25 * CornerDepthSum(i, j) < Rule13Value) n = 0;
      if (CornerCountSum(i, j) < 2) n = 0;
      if (ColumnMarkGrid[i][j] == 1) n = 0;
      if ((g == 111 || g == 113) && CornerDepthSum(i, j) < 0) n = 0;
    }
}

// Every "G 13" area, whichever block it lies in.
void ClearOutblocks() {
  const int last = std::min(NoOutblocks, MaxOutblocks);
  for (int n = 1; n <= last; ++n) {
    const Outblock& o = Outblocks[n];
    for (int i = std::max(o.i1, 0); i <= std::min(o.i2, NoGridLinesI + 1); ++i)
      for (int j = std::max(o.j1, 0); j <= std::min(o.j2, NoGridLinesJ + 1); ++j) ColNoCellsUsed[i][j] = 0;
  }
}

// Columns hung from the surface, j falling with "F 165".
void NumberColumns(const BlockRecord& r) {
  const int nk = NoGridLinesK;
  for (int jj = r.JFirst; jj <= r.JLast; ++jj) {
    const int j = F165Flag == 0 ? jj : r.JLast - (jj - r.JFirst);
    for (int i = r.IFirst; i <= r.ILast; ++i) {
      for (int k = 1; k <= nk; ++k) GridCell[i][j][k] = 0;
      const int n = ColNoCellsUsed[i][j];
      if (n <= 0) continue;
      GridZ[i][j][0] = (double)(NoCells + 1);
      for (int k = nk - n + 1; k <= nk; ++k) GridCell[i][j][k] = ++NoCells;
    }
  }
}

double BedSlope(int ai, int aj, int bi, int bj) {
  const double dx = GridX[bi][bj] - GridX[ai][aj], dy = GridY[bi][bj] - GridY[ai][aj];
  return (GridZ[bi][bj][1] - GridZ[ai][aj][1]) / std::sqrt(dx * dx + 1e-20 + dy * dy);
}

// Mode 3: the upper end of every bed step steeper than 0.37.  Marks of an
// earlier block stay.
void MarkSteepSteps(const BlockRecord& r) {
  for (int pass = 0; pass < 2; ++pass)
    for (int j = r.JFirst; j <= r.JLast; ++j)
      for (int i = r.IFirst; i <= r.ILast; ++i) {
        const int ai = pass == 0 ? i - 1 : i, aj = pass == 0 ? j : j - 1;
        const double t = BedSlope(ai, aj, i, j);
        if (t > 0.37)
          ColWorkC[i][j] = 1;
        else if (t < -0.37)
          ColWorkC[ai][aj] = 1;
      }
}

// Mode 4: cell `low` + `sunk` of a column of n cells, none when the column
// has no such cell.
int SunkCell(int low, int sunk, int n) { return sunk < n ? low + sunk : 0; }

void SinkLinks(const CellSpot& s, int side, int& nb) {
  const int xi = s.i + SideDi[side], xj = s.j + SideDj[side];
  const int nX = ColNoCellsUsed[xi][xj];
  const int own = ColWorkC[s.i][s.j], other = ColWorkC[xi][xj];
  const int low = GridCell[xi][xj][NoGridLinesK - nX + 1];
  if (s.m == own + 1)
    nb = SunkCell(low, other, nX);
  else if (s.m <= own)
    nb = other >= s.m ? SunkCell(low, other, nX) : 0;
}

// Whether both grid points of side s of column (i, j) are shallower than t.
bool DryFace(int i, int j, int side, double t) {
  static constexpr int a[5] = {0, 1, 2, 3, 1}, b[5] = {0, 2, 3, 4, 4};
  return PointDepth(i + CornerDi[a[side]], j + CornerDj[a[side]]) < t &&
         PointDepth(i + CornerDi[b[side]], j + CornerDj[b[side]]) < t;
}

int MakeAdaptiveCells(int b, int mode) {
  const BlockRecord& r = Blocks[b];
  int sunk[5] = {0, 0, 0, 0, 0};
  auto levels = [mode, &sunk](const CellSpot& s, int n, int pi, int pj, double& bottom, double& top) {
    // The plane of a column is found once, before its lowest cell.
    if (mode == 4 && s.m == 1 && n == 1) SunkLayers(s.i, s.j, sunk);
    AdaptiveCornerLevels(mode, s, pi, pj, mode == 4 ? sunk[n] : 0, bottom, top);
  };
  auto links = [mode, &r](const CellSpot& s, int* nb) {
    for (int side = 1; side <= 4; ++side) {
      const int xi = s.i + SideDi[side], xj = s.j + SideDj[side];
      const bool edge = AtBlockEdge(r, s.i, s.j, side);
      nb[side] = LinkAcross(s, xi, xj, edge, false);
      if (mode == 4 && !edge && ColNoCellsUsed[xi][xj] > 0) SinkLinks(s, side, nb[side]);
      if (AdaptOption2 == 9 || AdaptOption2 == 10) {
        const double t = AdaptOption2 == 9 ? MinDepth1 : 0.0;
        if (DryFace(s.i, s.j, side, t)) nb[side] = 0;
      }
    }
  };
  return MakeRuleCells(b, levels, links, KeepPlaces{});
}

}  // namespace

int AdaptivePointCount(double d, double s) {
  if (d < MinDepth1) return 1;
  if (d < MinDepth2) return 2;
  return PowerLevelCount(d * s, 1.0, DepthExponent);
}

void SunkLayers(int i, int j, int sunk[5]) {
  const int nk = NoGridLinesK;
  double x[5], y[5], z[5];
  for (int n = 1; n <= 4; ++n) {
    const int pi = i + CornerDi[n], pj = j + CornerDj[n];
    x[n] = GridX[pi][pj];
    y[n] = GridY[pi][pj];
    z[n] = GridZ[pi][pj][1];
    sunk[n] = 0;
  }
  // The normal of the plane along both diagonals.
  const double ax = x[3] - x[1], ay = y[3] - y[1], az = z[3] - z[1];
  const double bx = x[2] - x[4], by = y[2] - y[4], bz = z[2] - z[4];
  double vx = ay * bz - az * by, vy = az * bx - ax * bz, vz = ax * by - ay * bx;
  const double scale = 1.0 / (std::sqrt(vx * vx + vy * vy + vz * vz) + 1e-20);
  vx *= scale;
  vy *= scale;
  vz *= scale;
  if (vz >= 0.93969) return;
  int low = 4;
  for (int n = 3; n >= 1; --n)
    if (z[n] < z[low]) low = n;
  const double e = vx * x[low] + vy * y[low] + vz * z[low];
  int most = 0;
  for (int n = 1; n <= 4; ++n) {
    const int pi = i + CornerDi[n], pj = j + CornerDj[n];
    const int N = ColNoCells[pi][pj];
    if (N < 2) continue;
    const double h = std::max(0.0, z[n] - (e - vx * x[n] - vy * y[n]) / vz);
    double q = std::trunc(h / ((GridZ[pi][pj][nk] - z[n]) / (N - 1)));
    // A corner without depth or a bed plane standing on end: no count.
    if (!(q >= 0.0)) q = 0.0;
    sunk[n] = (int)std::min(q, 1e6);
    most = std::max(most, sunk[n]);
  }
  ColWorkC[i][j] = most;
}

void AdaptiveCornerLevels(int mode, const CellSpot& s, int pi, int pj, int sunk, double& bottom, double& top) {
  const int N = ColNoCells[pi][pj];
  const double den = (N - 1) + 1e-10;
  double fb = (s.u - s.m + 1) / den;
  if (s.m > 1) fb = std::min(fb, 1.0 - 1.0 / den);
  double ft = std::min((s.u - s.m) / den, 1.0 - 1.0 / den);
  fb = LayerFraction(fb);
  ft = LayerFraction(ft);
  const double zb = GridZ[pi][pj][1], zs = GridZ[pi][pj][NoGridLinesK];
  // Modes 2 and 3 keep at least "F 94"'s second depth under the surface.
  double bed = zb;
  if ((mode == 2 && N >= 2) || (mode == 3 && ColWorkC[pi][pj] >= 1)) bed = std::min(zb, zs - MinDepth2);
  if (bed > zs) fb = ft = 0.0;
  bottom = bed * fb + (1.0 - fb) * zs;
  top = bed * ft + (1.0 - ft) * zs;
  if (mode == 4 && sunk > 0 && s.m <= sunk) {
    // Counted in layers of depth / (N - 1), lowered by depth / N.
    const double layer = N >= 2 ? std::max(0.0, zs - zb) / N : 0.0;
    bottom -= layer * (sunk - s.m + 1);
    top -= layer * (sunk - s.m);
  }
}

int CellRuleAdaptive() {
  // Modes above 5 have no level rule of their own: they place as mode 0.
  const int mode = AdaptiveGridMode >= 2 && AdaptiveGridMode <= 4 ? AdaptiveGridMode : 0;
  for (int b = 1; b <= NoBlocks; ++b) {
    if (RuleSkipsBlock(b)) continue;
    const BlockRecord& r = Blocks[b];
    BlockStart(b);
    PresetLevels(r);
    if (r.FixedLevels == 1) {
      const double s = (r.NestLevel <= 0 ? DepthScale : 1.0) / (MaxDepth + 1e-10);
      SetPointLevels(r, [s](double d) { return AdaptivePointCount(d, s); });
      FixWetDryMasks(r.IFirst, r.ILast, r.JFirst, r.JLast);
      CountColumns(r);
      RemoveIsolatedColumns(r.IFirst, r.ILast, r.JFirst, r.JLast);
      ClearOutblocks();
      NumberColumns(r);
      if (mode == 3) MarkSteepSteps(r);
      if (int stop = MakeAdaptiveCells(b, mode)) return stop;
    }
    BlockEnd(b);
  }
  return 0;
}

}  // namespace telvo

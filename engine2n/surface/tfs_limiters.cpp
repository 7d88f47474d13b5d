/*
 * Corrects a block's corner levels in place once the surface has been moved. TfsSaveLevels copies
 * level nk into slot nk + 1 and has to run before that move, because value 1 measures the step's
 * change against the copy. TfsLimiters then runs the one limiter that F178Flag selects. Columns
 * are found by the bottom cell in GridZ[i][j][0] and climbed through Ccellt; the limiters write
 * only level nk.
 */
#include "surface/tfs_limiters.h"

#include <algorithm>
#include <cmath>

#include "model/model.h"

namespace telvo {

namespace {

bool InGrid(int i, int j) { return i >= 0 && i <= NoGridLinesI + 1 && j >= 0 && j <= NoGridLinesJ + 1; }

// The bottom cell of column (i, j); 0 when it has no cells.
int Bottom(int i, int j) {
  if (!InGrid(i, j)) return 0;
  const int b = (int)GridZ[i][j][0];
  return b >= 1 && b <= NoCells ? b : 0;
}

int TopOf(int b) {
  // The count n ends the climb even if the links form a ring.
  for (int n = 0; Ccellt[b] > 0 && n < NoCells; ++n) b = Ccellt[b];
  return b;
}

// Ckdist is half a cell's height, so cells 0.4 and 0.6 high give 0.5; callers double it for the
// depth.
double HalfDepth(int b) {
  double H = 0.0;
  for (int c = b, n = 0; c > 0 && n < NoCells; c = Ccellt[c], ++n) H += Ckdist[c];
  return H;
}

double Distance(int i1, int j1, int i2, int j2) {
  const double dx = GridX[i2][j2] - GridX[i1][j1], dy = GridY[i2][j2] - GridY[i1][j1];
  return std::sqrt(dx * dx + dy * dy);
}

double& Surface(int i, int j) { return GridZ[i][j][NoGridLinesK]; }

// Value 1: the friction level of the subcritical columns around a point.
void FrictionCap(const BlockRecord& r) {
  const int nk = NoGridLinesK;
  for (int i = r.IFirst - 1; i <= r.ILast; ++i)
    for (int j = r.JFirst - 1; j <= r.JLast; ++j) {
      const int ci[4] = {i, i, i + 1, i + 1}, cj[4] = {j, j + 1, j, j + 1};
      bool any = false, supercritical = false;
      double M = Bottom(i, j) == 0 ? 0.0 : -HUGE_VAL;
      for (int q = 0; q < 4; ++q) {
        const int b = Bottom(ci[q], cj[q]);
        if (b == 0) continue;
        any = true;
        // One supercritical column is enough to leave the point uncapped.
        if (!Bfroude.empty() && !Ccolumn.empty() && Bfroude[Ccolumn[b]] >= 1.0) {
          supercritical = true;
          break;
        }
        const int t = TopOf(b);
        const double H = HalfDepth(b);
        const double zTop = Czcenter[t] + Ckdist[t];
        const double speed2 = Cvelx[t] * Cvelx[t] + Cvely[t] * Cvely[t];
        const double reach = std::sqrt(Cidist[t] * Cidist[t] + Cjdist[t] * Cjdist[t]);
        // Surface level plus friction slope times reach: speed 1, roughness 0.064 and depth 1 give
        // a slope of 0.4 / 676 = 0.00059, or 0.059 over a reach of 100.
        M = std::max(M, zTop + std::pow(Croughness[b], 0.333333) * speed2 /
                                   (26.0 * 26.0 * std::pow(2.0 * H, 1.333333)) * reach);
      }
      if (supercritical || !any) continue;
      double& z = GridZ[i][j][nk];
      // Lowers z by the excess of the saved level over M: saved 2.0, new 2.3 and M 1.9 give 2.2,
      // while a saved level at or below M changes nothing.
      z = std::min(z, M + z - GridZ[i][j][nk + 1]);
    }
}

// One column beside an edge along i: its half depth, its speed along the
// edge and its bed roughness.
struct EdgeColumn {
  double H, V, ks;
};

// V is the column's mean weighted by cell height. b must be a real cell, as an empty column would
// divide by H = 0.
EdgeColumn ColumnAlongEdge(int b, int face) {
  const double nx = Fvec_x[face], ny = Fvec_y[face];
  double H = 0.0, Q = 0.0;
  for (int c = b, n = 0; c > 0 && n < NoCells; c = Ccellt[c], ++n) {
    H += Ckdist[c];
    Q += Ckdist[c] * (Cvelx[c] * ny + Cvely[c] * nx);
  }
  return {H, Q / H, Croughness[b]};
}

// Equals speed over sqrt(9.81 d): q = 2 and d = 1 give 0.64. A negative d with flow gives NaN,
// which fails the caller's < 1 test, so the level stays.
double EdgeFroude(double q, double d) { return std::sqrt(std::pow(q / d, 3) / (9.81 * q + 1e-20)); }

// Value 2: the surface falls from A = (i-1, j) to B = (i, j) at most by the
// friction drop of the flow along the edge, where both points are
// subcritical.
void FrictionDrop(const BlockRecord& r) {
  for (int i = r.IFirst; i <= r.ILast; ++i)
    for (int j = r.JFirst - 1; j <= r.JLast; ++j) {
      const int below = Bottom(i, j), above = Bottom(i, j + 1);
      if (below == 0 && above == 0) continue;
      EdgeColumn e;
      if (below != 0 && above != 0) {
        const EdgeColumn a = ColumnAlongEdge(below, Csurfn[below]), b = ColumnAlongEdge(above, Csurfs[above]);
        e = {0.5 * (a.H + b.H), 0.5 * (a.V + b.V), 0.5 * (a.ks + b.ks)};
      } else {
        e = below != 0 ? ColumnAlongEdge(below, Csurfn[below]) : ColumnAlongEdge(above, Csurfs[above]);
      }
      const double S = e.V * std::fabs(e.V) * std::pow(e.ks, 0.333333) / (26.0 * 26.0 * std::pow(2.0 * e.H, 1.333333));
      const double D = S * Distance(i - 1, j, i, j);
      const double q = 2.0 * e.V * e.H;
      double& zA = Surface(i - 1, j);
      const double zB = Surface(i, j);
      const double dA = zA - GridZ[i - 1][j][1] + 1e-20, dB = zB - GridZ[i][j][1] + 1e-20;
      // With zA 2.0, zB 1.5 and D 0.2, A drops to 1.7; a surface rising towards B is left.
      if (zA - zB > 0.0 && zA - zB > D && EdgeFroude(q, dA) < 1.0 && EdgeFroude(q, dB) < 1.0) zA = zB + D;
    }
}

// Values 3 and 4: the band around the two neighbours (i - di, j - dj) and
// (i + di, j + dj) of a point.
void Band(int i, int j, int di, int dj, bool aroundMean) {
  const double z1 = Surface(i - di, j - dj), z2 = Surface(i + di, j + dj);
  const double L = Distance(i - di, j - dj, i + di, j + dj);
  double& z = Surface(i, j);
  if (aroundMean) {
    const double t = 0.1 * L, m = 0.5 * (z1 + z2);
    z = std::min(std::max(z, m - t), m + t);
  } else {
    // The margins differ: neighbours 1.0 and 1.2 with L = 10 hold z between 0.7 and 1.3.
    const double t = 0.01 * L;
    z = std::min(std::max(z, std::min(z1, z2) - 3.0 * t), std::max(z1, z2) + t);
  }
}

bool Pair(int i1, int j1, int i2, int j2) { return Bottom(i1, j1) != 0 && Bottom(i2, j2) != 0; }

void Bands(const BlockRecord& r, bool aroundMean) {
  // Needs two columns in a row on one side of the grid line; InGrid keeps the far neighbour
  // readable.
  for (int i = r.IFirst; i <= r.ILast; ++i)
    for (int j = r.JFirst - 1; j <= r.JLast; ++j)
      if ((Pair(i, j, i + 1, j) || Pair(i, j + 1, i + 1, j + 1)) && InGrid(i + 1, j)) Band(i, j, 1, 0, aroundMean);
  // Works on the levels the pass along i left, so the order of the two passes matters.
  for (int i = r.IFirst - 1; i <= r.ILast; ++i)
    for (int j = r.JFirst; j <= r.JLast; ++j)
      if ((Pair(i, j, i, j + 1) || Pair(i + 1, j, i + 1, j + 1)) && InGrid(i, j + 1)) Band(i, j, 0, 1, aroundMean);
}

}  // namespace

void TfsSaveLevels(int b) {
  const BlockRecord& r = Blocks[b];
  const int nk = NoGridLinesK;
  for (int i = std::max(r.IFirst - 1, 0); i <= r.ILast; ++i)
    for (int j = std::max(r.JFirst - 1, 0); j <= r.JLast; ++j) GridZ[i][j][nk + 1] = GridZ[i][j][nk];
}

void TfsLimiters(int b) {
  const BlockRecord& r = Blocks[b];
  switch (F178Flag) {
    case 1: FrictionCap(r); break;
    case 2: FrictionDrop(r); break;
    case 3: Bands(r, true); break;
    case 4: Bands(r, false); break;
    default: break;
  }
}

}  // namespace telvo

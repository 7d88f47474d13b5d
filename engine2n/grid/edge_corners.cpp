// The corner treatment and the edge classes of the edge fitting.
#include <algorithm>
#include <cmath>

#include "grid/edge_fitting.h"
#include "model/model.h"

namespace telvo {

namespace {

struct CornerPattern {
  int adjacent1, adjacent2, opposite;
};
// Per corner 1..4: the corners along its two sides and the one across.
constexpr CornerPattern Corners[5] = {{0, 0, 0}, {2, 4, 3}, {1, 3, 4}, {2, 4, 1}, {3, 1, 2}};

// The first corner whose two sides and diagonal are open, 0 when none.
int OpenCorner(const EdgeColumn& c) {
  if (!c.S && !c.W && !c.SW) return 1;
  if (!c.S && !c.E && !c.SE) return 2;
  if (!c.N && !c.E && !c.NE) return 3;
  if (!c.N && !c.W && !c.NW) return 4;
  return 0;
}

double Distance2(int p, int q) {
  const double dx = Pointx[p] - Pointx[q], dy = Pointy[p] - Pointy[q];
  return dx * dx + dy * dy;
}

// The bed point of corner k no higher than `drop` below the point above it.
void LowerBedPoint(int b, int k, double drop) {
  const int p = CornerPoint(b, k);
  Pointz[p] = std::min(Pointz[p], Pointz[CornerPoint(b, k + 4)] - drop);
}

void TreatColumn(const EdgeColumn& c, double h) {
  const bool oneCell = Ccellt[c.b] == 0;
  if (CornerMode == 29 && oneCell) return;
  // Only the first open corner is examined.
  const int k = OpenCorner(c);
  if (k == 0) return;
  const CornerPattern& p = Corners[k];
  if (!(c.d[p.adjacent1] < h && c.d[p.adjacent2] < h)) return;
  const int pk = CornerPoint(c.b, k);
  double x, y;
  if (c.d[k] < 0 || F245Flag >= 1) {
    const int a = CornerPoint(c.b, p.adjacent1), b = CornerPoint(c.b, p.adjacent2);
    const int to = Distance2(pk, a) < Distance2(pk, b) ? a : b;
    x = Pointx[to];
    y = Pointy[to];
  } else {
    const double r = CornerPull(c.d[p.adjacent1], c.d[p.adjacent2], h);
    const int o = CornerPoint(c.b, p.opposite);
    x = r * Pointx[pk] + (1 - r) * Pointx[o];
    y = r * Pointy[pk] + (1 - r) * Pointy[o];
  }
  if (oneCell && CornerMode == 23) LowerBedPoint(c.b, p.opposite, 3 * h);
  MoveCorner(c, k, x, y);
  if (CornerMode >= 1 && CornerMode <= 28 && oneCell) {
    Ctrekant[c.b] = k;
    if (CornerMode == 14) {
      LowerBedPoint(c.b, p.adjacent1, h);
      LowerBedPoint(c.b, p.adjacent2, h);
      LowerBedPoint(c.b, p.opposite, 2 * h);
    }
  }
}

int Class(int c) { return c > 0 ? Ctrekant[c] : 0; }

}  // namespace

double CornerPull(double da, double db, double h) {
  // h = 0: every dry depth is negative, the quotient minus infinity.
  const double q = h > 0 ? std::min(da, db) / h : -INFINITY;
  return 0.9 * std::max(0.5, q);
}

void TreatEdgeCorners(double h) {
  ForEachEdgeColumn([h](const EdgeColumn& c, const BlockRecord&) { TreatColumn(c, h); });
}

void CombineEdgeClasses() {
  for (int c = 1; c <= NoCells; ++c) {
    const int cls = Ctrekant[c];
    if (cls == 1) {
      const int E = Ccelle[c], N = Ccelln[c];
      if (Class(E) == 2) {
        if (Class(N) == 4) {
          Ctrekant[c] = 13;
          Ctrekant[E] = 14;
          Ctrekant[N] = 24;
        } else {
          Ctrekant[c] = 5;
          Ctrekant[E] = 6;
        }
      }
      if (Class(N) == 4) {
        const int NE = N > 0 ? Ccelle[N] : 0;
        if (Class(NE) == 3) {
          Ctrekant[c] = 23;
          Ctrekant[N] = 22;
          Ctrekant[NE] = 21;
        } else {
          Ctrekant[c] = 12;
          Ctrekant[N] = 11;
        }
      }
    } else if (cls == 3) {
      const int S = Ccells[c], W = Ccellw[c];
      if (Class(S) == 2) {
        const int SW = S > 0 ? Ccellw[S] : 0;
        if (Class(W) == 4) {
          Ctrekant[c] = 19;
          Ctrekant[S] = 18;
          Ctrekant[W] = 20;
        } else if (Class(SW) == 1) {
          Ctrekant[c] = 17;
          Ctrekant[S] = 16;
          Ctrekant[SW] = 15;
        } else {
          Ctrekant[c] = 8;
          Ctrekant[S] = 7;
        }
      }
      if (Class(W) == 4) {
        Ctrekant[c] = 9;
        Ctrekant[W] = 10;
      }
    }
  }
}

}  // namespace telvo

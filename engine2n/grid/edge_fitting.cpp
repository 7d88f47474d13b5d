/*
 * Moves the corner points of columns at the edge of the wet area so that the grid follows the
 * shoreline. FitWetEdges sets the order: number the columns, raise shallow surfaces in mode 2,
 * slide the corners, then treat and classify them. An EdgeColumn gathers a column's neighbours and
 * corner depths, Shoreline decides from these which corner slides where, and MoveCorner writes the
 * new place to the whole column. Slides are computed from the grid points, not from points already
 * moved.
 */
#include "grid/edge_fitting.h"

#include <algorithm>

#include "grid/cell_loop.h"
#include "grid/cell_rule_depth.h"
#include "model/model.h"

namespace telvo {

namespace {

int Neighbour(int c, int side) {
  if (c <= 0) return 0;
  switch (side) {
    case 1: return Ccells[c];
    case 2: return Ccelle[c];
    case 3: return Ccelln[c];
    default: return Ccellw[c];
  }
}

// The first of two ways round a corner that finds a cell.
int Diagonal(int a, int sideA, int b, int sideB) {
  // For SW this tries the cell south of W, then the cell west of S. A missing first cell gives 0,
  // so the second way is still tried.
  const int n = Neighbour(a, sideA);
  return n != 0 ? n : Neighbour(b, sideB);
}

// Grid points 1..4 of a column, the places the slides start from.
double GridDistance2(const EdgeColumn& c, int k, int m) {
  const double dx = GridX[c.pi(k)][c.pj(k)] - GridX[c.pi(m)][c.pj(m)];
  const double dy = GridY[c.pi(k)][c.pj(k)] - GridY[c.pi(m)][c.pj(m)];
  return dx * dx + dy * dy;
}

class Shoreline {
 public:
  Shoreline(const EdgeColumn& c, double h, const BlockRecord& r) : c_(c), h_(h), r_(r) {}

  void Fit() {
    const EdgeColumn& c = c_;
    // Corner k slides towards m. `missing` says that the side and diagonal beyond k have no cell,
    // `present` that a cell lies across the edge from k to m. For any one corner, the two tests
    // and the convex case exclude each other.
    struct Test {
      int k, m;
      bool missing, present;
    };
    // A dry corner on a closed side slides along the open side.
    const Test tests[8] = {{1, 4, !c.S && !c.SW, c.W > 0}, {2, 3, !c.S && !c.SE, c.E > 0},
                           {4, 1, !c.N && !c.NW, c.W > 0}, {3, 2, !c.N && !c.NE, c.E > 0},
                           {1, 2, !c.W && !c.SW, c.S > 0}, {4, 3, !c.W && !c.NW, c.N > 0},
                           {2, 1, !c.E && !c.SE, c.S > 0}, {3, 4, !c.E && !c.NE, c.N > 0}};
    for (const Test& t : tests)
      if (Dry(t.k) && Wet(t.m) && t.missing && t.present) Slide(t.k, t.m);
    // Convex corners: both sides and the diagonal open.
    Convex(1, 2, 4, !c.S && !c.W && !c.SW, r_.IFirst, r_.JFirst);
    Convex(2, 1, 3, !c.S && !c.E && !c.SE, r_.ILast, r_.JFirst);
    Convex(3, 2, 4, !c.N && !c.E && !c.NE, r_.ILast, r_.JLast);
    Convex(4, 3, 1, !c.N && !c.W && !c.NW, r_.IFirst, r_.JLast);
  }

 private:
  // A depth equal to h is neither.
  bool Dry(int k) const { return c_.d[k] < h_; }
  bool Wet(int k) const { return c_.d[k] > h_; }

  void Slide(int k, int m) {
    // The fraction at which a depth varying linearly from k to m equals h, capped by Rule10Value.
    // With h 0.1 and depths -0.1 and 0.4 it is 0.2 / 0.5 = 0.4. Callers make sure that k is dry
    // and m wet, so the divisor is positive.
    const double f = std::min(Rule10Value, (h_ - c_.d[k]) / (c_.d[m] - c_.d[k]));
    const int ki = c_.pi(k), kj = c_.pj(k), mi = c_.pi(m), mj = c_.pj(m);
    MoveCorner(c_, k, (1 - f) * GridX[ki][kj] + f * GridX[mi][mj], (1 - f) * GridY[ki][kj] + f * GridY[mi][mj]);
  }

  void Convex(int k, int a, int b, bool open, int cornerI, int cornerJ) {
    if (!open) return;
    if (Dry(k) && Wet(a) && Dry(b)) {
      Slide(k, a);
    } else if (Dry(k) && Dry(a) && Wet(b)) {
      Slide(k, b);
    } else if (Dry(k) && Wet(a) && Wet(b)) {
      // With both side corners wet the nearer one is the target; equal distances choose b.
      Slide(k, GridDistance2(c_, k, a) < GridDistance2(c_, k, b) ? a : b);
    } else if (MinDepthMode == 4 && !(c_.i == cornerI && c_.j == cornerJ)) {
      // Every corner alike goes to the middle of the diagonal 2-4.
      const int i = c_.i, j = c_.j;
      MoveCorner(c_, k, 0.5 * (GridX[i][j - 1] + GridX[i - 1][j]), 0.5 * (GridY[i][j - 1] + GridY[i - 1][j]));
    }
  }

  // Both references must outlive the object, which is why it is built and used within one call.
  const EdgeColumn& c_;
  double h_;
  const BlockRecord& r_;
};

}  // namespace

// Neighbours are those of the top cell t when StructuredColumns is 1, otherwise those of the bed
// cell b. A column without cells has b = 0 and no neighbours.
EdgeColumn::EdgeColumn(int ci, int cj) : i(ci), j(cj) {
  b = (int)GridZ[i][j][0];
  t = b;
  if (StructuredColumns == 1 && t > 0)
    while (Ccellt[t] > 0) t = Ccellt[t];
  S = Neighbour(t, 1);
  E = Neighbour(t, 2);
  N = Neighbour(t, 3);
  W = Neighbour(t, 4);
  SW = Diagonal(W, 1, S, 4);
  SE = Diagonal(E, 1, S, 2);
  NE = Diagonal(E, 3, N, 2);
  NW = Diagonal(W, 3, N, 4);
  d[0] = 0.0;
  for (int k = 1; k <= 4; ++k) d[k] = PointDepth(pi(k), pj(k));
}

int EdgeColumn::pi(int k) const { return i + CornerDi[k]; }
int EdgeColumn::pj(int k) const { return j + CornerDj[k]; }

int CornerPoint(int c, int k) {
  switch (k) {
    case 1: return Cpoint1[c];
    case 2: return Cpoint2[c];
    case 3: return Cpoint3[c];
    case 4: return Cpoint4[c];
    case 5: return Cpoint5[c];
    case 6: return Cpoint6[c];
    case 7: return Cpoint7[c];
    default: return Cpoint8[c];
  }
}

// Moves the bed cell's lower point, then the upper point of each cell up to the surface. Lower
// points of the cells above follow only because stacked cells share them. Heights are left alone.
void MoveCorner(const EdgeColumn& col, int k, double x, double y) {
  const int p = CornerPoint(col.b, k);
  Pointx[p] = x;
  Pointy[p] = y;
  for (int c = col.b; c > 0; c = Ccellt[c]) {
    const int q = CornerPoint(c, k + 4);
    Pointx[q] = x;
    Pointy[q] = y;
  }
}

bool EdgeFittingRuns(int g) {
  return ((g >= 2 && g <= 4) || (g >= 11 && g <= 13) || (g >= 30 && g <= 40) || g >= 100) && !Ccolumn.empty();
}

double EdgeDepth() {
  switch (MinDepthMode) {
    case 0: return 0.0;
    case 1:
    case 4: return MinDepth1;
    case 3: return MinDepth2;
    default: return 0.5 * MinDepth1;
  }
}

void NumberBedColumns() {
  const int ni = NoGridLinesI, nj = NoGridLinesJ;
  int n = 0;
  bool cornerIsReal = false;
  for (int b = 1; b <= NoBlocks; ++b) {
    const BlockRecord& r = Blocks[b];
    cornerIsReal = cornerIsReal || (r.IFirst == 1 && r.JFirst == 1);
    for (int i = std::max(r.IFirst, 0); i <= std::min(r.ILast, ni + 1); ++i)
      for (int j = std::max(r.JFirst, 0); j <= std::min(r.JLast, nj + 1); ++j) {
        // A column without cells takes a number too; its write lands in 0.
        Ccolumn[(int)GridZ[i][j][0]] = ++n;
        // Numbers beyond the table are still given to the cells, but their grid position is not
        // recorded.
        if (n < Bgridi.size()) {
          Bgridi[n] = i;
          Bgridj[n] = j;
        }
      }
  }
  // Undoes the writes of columns without cells, so that cell 0 has column 0, whose position is set
  // to (1, 1).
  Ccolumn[0] = 0;
  Bgridi[0] = Bgridj[0] = 1;
  // Grid point (0, 0) lies outside every block unless one starts at (1, 1).
  if (!cornerIsReal) GridZ[0][0][1] = GridZ[0][0][NoGridLinesK] = 0.0;
}

void RaiseShallowSurfaces() {
  const int nk = NoGridLinesK;
  for (int b = 1; b <= NoBlocks; ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.Type == 1) continue;
    for (int j = r.JFirst; j <= r.JLast; ++j)
      for (int i = r.IFirst - 1; i <= r.ILast - 1; ++i)
        GridZ[i][j][nk] = std::max(GridZ[i][j][nk], GridZ[i][j][1] + MinDepth1);
  }
}

void FitShorelineColumns(double h) {
  ForEachEdgeColumn([h](const EdgeColumn& c, const BlockRecord& r) { Shoreline(c, h, r).Fit(); });
}

void FitWetEdges() {
  const double h = EdgeDepth();
  NumberBedColumns();
  if (MinDepthMode == 2) RaiseShallowSurfaces();
  FitShorelineColumns(h);
  if (CornerMode < 30) TreatEdgeCorners(h);
  // Runs after the treatment because it merges the classes stored in Ctrekant. Mode 30 skips the
  // treatment and combines the classes already there.
  if (CornerMode >= 1 && CornerMode <= 30) CombineEdgeClasses();
}

}  // namespace telvo

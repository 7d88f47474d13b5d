// The edge fitting after the cells of the depth-following rules: every
// column gets a bed-column number, "F 102" 2 keeps a least depth under the
// surface, corner points on dry ground slide along the grid lines to the
// water's edge, dry corners that stick out of the wet area are pulled in or
// collapsed, and one-cell edge columns get edge classes (Ctrekant) that
// neighbouring cut cells combine.  Only the horizontal places of points
// change (and, for some "F 235" values, the bed points of one-cell columns).
#pragma once

#include "model/model.h"

namespace telvo {

// Whether the step runs: "F 64" 2 to 4, 11 to 13, 30 to 40 or 100 and more,
// with the bed-column array allocated.
bool EdgeFittingRuns(int g);

// The whole step, in its order.
void FitWetEdges();

// The depth below which a corner counts as dry ("F 102", "F 94").
double EdgeDepth();

// Ccolumn of every column's bottom cell and Bgridi/Bgridj per column number,
// i-major within each block, every column of every block numbered.
void NumberBedColumns();

// "F 102" 2: the surface of the grid points i = IFirst - 1..ILast - 1,
// j = JFirst..JLast at least "F 94"'s first depth above the bed.
void RaiseShallowSurfaces();

// Slides dry corner points of the columns at the edge of the wet area
// towards a wet corner, to where the depth along the grid line is h, by at
// most "F 89" of the line.
void FitShorelineColumns(double h);

// Pulls a dry convex corner whose neighbours are dry towards the opposite
// corner, or collapses it onto a neighbouring corner; one-cell columns get
// the corner as their edge class ("F 235" 1 to 28).
void TreatEdgeCorners(double h);

// The pull factor of a corner whose adjacent corners are da and db deep.
double CornerPull(double da, double db, double h);

// Turns the classes 1 to 4 of neighbouring cut cells into combined classes.
void CombineEdgeClasses();

// A column at the edge of the wet area as the edge steps see it: its bottom
// cell b and top cell t (b itself unless the columns are stacked cell by
// cell), the lateral neighbours of t and the diagonal ones through them (0 =
// none), and the depths of its corners 1 to 4.
struct EdgeColumn {
  EdgeColumn(int i, int j);
  int i, j;
  int b, t;
  int S, E, N, W, SW, SE, NE, NW;
  double d[5];
  // Grid point of corner k.
  int pi(int k) const;
  int pj(int k) const;
};

// fn(column, block) for every column with cells of every block but the
// hydrostatic one, j outer, i inner.
template <class Fn>
void ForEachEdgeColumn(Fn&& fn);

// Point of corner k (1..4) of cell c, and the corner above it (5..8).
int CornerPoint(int c, int k);

// Moves the bottom corner point k of column `col` to (x, y) and the corner
// points above it in every cell of the column with it.
void MoveCorner(const EdgeColumn& col, int k, double x, double y);

template <class Fn>
void ForEachEdgeColumn(Fn&& fn) {
  for (int b = 1; b <= NoBlocks; ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.Type == 1) continue;
    for (int j = r.JFirst; j <= r.JLast; ++j)
      for (int i = r.IFirst; i <= r.ILast; ++i) {
        if (ColNoCellsUsed[i][j] < 1) continue;
        const EdgeColumn c(i, j);
        if (c.b > 0) fn(c, r);
      }
  }
}

}  // namespace telvo

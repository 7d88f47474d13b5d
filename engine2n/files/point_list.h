// The point list `interpol` and the cells that sample the flow at a point:
// the four top cells around the grid point nearest to it, each weighted by
// the inverse of its plan distance (the layouts of `interres` weigh them
// linearly along the grid lines instead).
#pragma once

namespace telvo {

// Reads `interpol` into PointListX/Y: every upper-case M followed by two
// numbers is the next point; at most `maxChars` characters (the numbers not
// counted) and `maxPoints` points.  The number of points, or -1 when the
// file cannot be opened or holds a value that is not a number (the status
// text and `boogie` then say where).
int ReadPointList(long maxChars, int maxPoints);

// How much of `interpol` a write of "F 48" reads: 1 to 5 and 12 at most
// 1,000 points and 30,000 characters besides their numbers, 14 at most
// 10,000 and 300,000; no point (0, 0) for the others, which read no list.
struct PointListLimits {
  long chars = 0;
  int points = 0;
};
PointListLimits PointListLimitsOf(int f48);

// The points of `interpol` beyond those limits, which the writes leave out:
// how many are read, how many follow them and the line of the first that
// follows (the line its numbers end on).  Nothing left out when the list is
// missing, is no regular file, is too large to read or holds a value that is
// not a number: those are the write's to report.
struct PointListCut {
  int kept = 0, leftOut = 0, firstLine = 0;
};
PointListCut PointListCutOf(PointListLimits limits);

// The top cell (no cell above) whose first corner (Cpoint1, its south-west
// corner) lies nearest in plan to (x, y), strictly nearer replacing, from
// 10,000 m; 0 when none is nearer.  A grid point that is no top cell's
// first corner (along the high-i and high-j walls, beside a dry column)
// replaces it when strictly nearer: `corner` then says which corner of the
// returned cell it is (1 south-west, 2 south-east, 3 north-east, 4
// north-west), else it is 1.  Without that second search a point between
// the last cells' centres and such a wall took the row of cells beyond the
// centres, away from the wall.  Of grid points equally near (the point on a
// column's centre line or on a grid line), the one with more of its four
// cells there wins: a point on the centre of a column beside a wall takes
// the grid point inside, as its mirror point beside the other wall does.
int NearestTopCell(double x, double y, int* corner = nullptr);

// The four cells around corner `corner` of cell c and their weights 1 / (d +
// 1e-6): c, its neighbour across that corner's j-side (south for corner 1),
// its neighbour across the i-side (west for corner 1) and the cell diagonal
// to c there.  A missing cell is 0 with weight 0 (so all four are 0 when c
// is).
struct PointCells {
  int cell[4] = {0, 0, 0, 0};
  double weight[4] = {0, 0, 0, 0};
  double WeightSum() const { return weight[0] + weight[1] + weight[2] + weight[3]; }
  // The divisor of the section outputs, never 0.
  double WeightSumFloored() const { return weight[0] + 1e-20 + weight[1] + weight[2] + weight[3]; }
};
PointCells CellsAroundTop(int c, double x, double y, int corner = 1);

// Every column one cell down; a column at its bottom cell stays there and
// loses its weight.
void StepDownToBottom(PointCells& p);

// A cell number of the list, or 0 (markers and numbers beyond the list).
int ListCell(int c);

}  // namespace telvo

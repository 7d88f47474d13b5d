// The point list `interpol` and the cells that sample the flow at a point:
// the top cell whose first corner lies nearest, its south and west
// neighbours and the cell diagonal to it, each weighted by the inverse of its
// plan distance.
#pragma once

namespace telvo {

// Reads `interpol` into PointListX/Y: every upper-case M followed by two
// numbers is the next point; at most `maxChars` characters (the numbers not
// counted) and `maxPoints` points.  The number of points, or -1 when the
// file cannot be opened.
int ReadPointList(long maxChars, int maxPoints);

// The top cell (no cell above) whose first corner lies nearest in plan to
// (x, y), strictly nearer replacing, from 10,000 m; 0 when none is nearer.
int NearestTopCell(double x, double y);

// The four cells c, s, w, sw around a point and their weights 1 / (d +
// 1e-6); a missing cell is 0 with weight 0 (so all four are 0 when c is).
struct PointCells {
  int cell[4] = {0, 0, 0, 0};
  double weight[4] = {0, 0, 0, 0};
  double WeightSum() const { return weight[0] + weight[1] + weight[2] + weight[3]; }
  // The divisor of the section outputs, never 0.
  double WeightSumFloored() const { return weight[0] + 1e-20 + weight[1] + weight[2] + weight[3]; }
};
PointCells CellsAroundTop(int c, double x, double y);

// Every column one cell down; a column at its bottom cell stays there and
// loses its weight.
void StepDownToBottom(PointCells& p);

// A cell number of the list, or 0 (markers and numbers beyond the list).
int ListCell(int c);

}  // namespace telvo

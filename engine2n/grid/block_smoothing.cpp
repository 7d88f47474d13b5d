// SmoothBlockGrid, TransfiniteI and TransfiniteJ: the inner points of a
// block from its boundary lines.
#include "grid/block_edit.h"
#include "grid/block_generators.h"
#include "model/model.h"

namespace telvo {

namespace {

constexpr int SmoothingSweeps = 501;

// Inner point (i, j) on the straight line from (i0, j0) to (i1, j1) at the
// fraction c, in x, y and bed level.
void PlaceBetween(int i, int j, int i0, int j0, int i1, int j1, double c) {
  GridX[i][j] = (1 - c) * GridX[i0][j0] + c * GridX[i1][j1];
  GridY[i][j] = (1 - c) * GridY[i0][j0] + c * GridY[i1][j1];
  GridZ[i][j][1] = (1 - c) * GridZ[i0][j0][1] + c * GridZ[i1][j1][1];
}

}  // namespace

int SmoothBlockGrid() {
  const int b = GeneratorBlock();
  if (b == 0) return -2;
  const BlockRecord& r = Blocks[b];
  const PointMarks fixed(r, false);
  for (int sweep = 0; sweep < SmoothingSweeps; ++sweep)
    for (int i = r.IFirst; i <= r.ILast - 1; ++i)
      for (int j = r.JFirst; j <= r.JLast - 1; ++j) {
        if (fixed(i, j)) continue;
        // The diagonal neighbours, not those along the grid lines.
        GridX[i][j] = (GridX[i - 1][j - 1] + GridX[i - 1][j + 1] + GridX[i + 1][j + 1] + GridX[i + 1][j - 1]) * 0.25;
        GridY[i][j] = (GridY[i - 1][j - 1] + GridY[i - 1][j + 1] + GridY[i + 1][j + 1] + GridY[i + 1][j - 1]) * 0.25;
      }
  return 0;
}

namespace {

// The inner points of a block on straight lines between two opposite
// boundary lines: those of constant j (`betweenJLines`) or of constant i.
// Only boundary points are read, so the order of the points does not
// matter; fixed points are moved too.
int TransfiniteLines(bool betweenJLines) {
  const int b = GeneratorBlock();
  if (b == 0) return -2;
  const BlockRecord& r = Blocks[b];
  for (int i = r.IFirst; i <= r.ILast - 1; ++i)
    for (int j = r.JFirst; j <= r.JLast - 1; ++j)
      if (betweenJLines)
        PlaceBetween(i, j, i, r.JFirst - 1, i, r.JLast, (double)(j - r.JFirst + 1) / (double)(r.JLast - r.JFirst + 1));
      else
        PlaceBetween(i, j, r.IFirst - 1, j, r.ILast, j, (double)(i - r.IFirst + 1) / (double)(r.ILast - r.IFirst + 1));
  return 0;
}

}  // namespace

int TransfiniteI() { return TransfiniteLines(true); }
int TransfiniteJ() { return TransfiniteLines(false); }

}  // namespace telvo

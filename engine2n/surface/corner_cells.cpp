/*
 * Finds the up to four cells that meet at a grid point. The stored bottom cells are read first,
 * gaps are then filled through the neighbour links, and the cells may be exchanged for their
 * column tops before or after that. The column walks used on the way stop after NoCells steps, so
 * looping links cannot hang them.
 */
#include "surface/corner_cells.h"

#include "model/model.h"

namespace telvo {

int StoredBottomCell(int i, int j) {
  if (GridZ.empty() || i < 0 || j < 0 || i >= GridZ.dim(0) || j >= GridZ.dim(1)) return 0;
  // Slot 0 of the level array holds a cell number as a floating-point value, not a level.
  const int c = (int)GridZ[i][j][0];
  return c >= 1 && c <= NoCells ? c : 0;
}

int ColumnTopCell(int c) {
  for (int steps = 0; c > 0 && Ccellt[c] > 0 && steps < NoCells; ++steps) c = Ccellt[c];
  return c;
}

bool ActiveSurfaceBlock(int b) { return Blocks[b].GridLevel == 0 && BlockSurfaceFlags[b] == 1; }

int SurfaceBlockCount() { return NoBlocks < MaxBlockRecords ? NoBlocks : MaxBlockRecords - 1; }

double ColumnMeanPressure(int top) {
  double sum = 0.0;
  int n = 0;
  for (int c = top; c > 0 && n < NoCells; c = Ccellb[c], ++n) sum += Pres[c];
  return n > 0 ? sum / n : 0.0;
}

namespace {

// One pass of the completion rule, in its fixed order; each lookup only from
// a cell that exists, each using the cells as completed so far.
void Complete(int (&c)[4]) {
  if (c[SW] == 0) c[SW] = c[NW] > 0 ? Ccells[c[NW]] : 0;
  if (c[SW] == 0) c[SW] = c[SE] > 0 ? Ccellw[c[SE]] : 0;
  if (c[NW] == 0) c[NW] = c[SW] > 0 ? Ccelln[c[SW]] : 0;
  if (c[NW] == 0) c[NW] = c[NE] > 0 ? Ccellw[c[NE]] : 0;
  if (c[NE] == 0) c[NE] = c[NW] > 0 ? Ccelle[c[NW]] : 0;
  if (c[NE] == 0) c[NE] = c[SE] > 0 ? Ccelln[c[SE]] : 0;
  if (c[SE] == 0) c[SE] = c[SW] > 0 ? Ccelle[c[SW]] : 0;
  if (c[SE] == 0) c[SE] = c[NE] > 0 ? Ccells[c[NE]] : 0;
}

void ToTopCells(int (&c)[4]) {
  for (int& x : c) x = ColumnTopCell(x);
}

}  // namespace

bool CornerCellsAroundPoint(int i, int j, int passes, CornerTop top, CornerCells& out) {
  out.stored[SW] = StoredBottomCell(i, j);
  out.stored[NW] = StoredBottomCell(i, j + 1);
  out.stored[NE] = StoredBottomCell(i + 1, j + 1);
  out.stored[SE] = StoredBottomCell(i + 1, j);
  if (out.stored[SW] + out.stored[NW] + out.stored[NE] + out.stored[SE] <= 0) return false;
  for (int k = 0; k < 4; ++k) out.cell[k] = out.stored[k];
  if (top == CornerTop::BeforeCompletion) ToTopCells(out.cell);
  // With only NE stored, the first pass finds NW and SE but has tried SW too early; a second pass
  // fills SW from NW.
  for (int p = 0; p < passes; ++p) Complete(out.cell);
  // Counted before the last exchange for top cells, which keeps 0 at 0 and so leaves the count
  // valid.
  out.n = 0;
  for (int k = 0; k < 4; ++k) out.n += out.cell[k] > 0;
  if (top == CornerTop::AfterCompletion) ToTopCells(out.cell);
  return true;
}

}  // namespace telvo

// The cells around a grid point, as every surface method finds them: the
// bottom cells stored in slot 0 of GridZ at (i, j), (i, j+1), (i+1, j+1)
// and (i+1, j) (SW, NW, NE, SE), completed where missing from the
// neighbours of the others.  The variants of the methods are parameters.
#pragma once

#include "model/model.h"

namespace telvo {

enum Corner { SW = 0, NW = 1, NE = 2, SE = 3 };

// When the cells are replaced by the top cells of their columns: never,
// before the completion (which then walks the top cells' neighbours), or
// after it.
enum class CornerTop { Bottom, BeforeCompletion, AfterCompletion };

struct CornerCells {
  int stored[4];  // as slot 0 holds them, SW, NW, NE, SE (0 = none)
  int cell[4];    // completed and, by the variant, top cells (0 = missing)
  int n;          // cells that exist after the completion
};

// False when the four stored numbers add up to 0 or less: the point is
// skipped.  `passes` is how often the completion runs (0 none; the
// pressure method runs it twice with several blocks, since the second pass
// can fill a corner from a cell the first pass found later).
bool CornerCellsAroundPoint(int i, int j, int passes, CornerTop top, CornerCells& out);

// The bottom cell stored at grid point (i, j), 0 outside the grid arrays.
int StoredBottomCell(int i, int j);
// The top cell of the column of cell c (c itself when nothing is above; 0
// for 0).
int ColumnTopCell(int c);
// A block the surface methods work on: base grid ("GridLevel" 0) and
// "G 26" flag 1.
bool ActiveSurfaceBlock(int b);
// The last block record the surface loops visit.
int SurfaceBlockCount();
// The mean pressure of a column from its top cell down; 0 without a cell.
double ColumnMeanPressure(int top);

// Calls fn(i, j, block) for the grid points of every active block, j
// innermost: from IFirst - 1 and JFirst - 1 with `firstLines`, else from
// IFirst and JFirst (the cell columns), to ILast and JLast.
template <typename Fn>
void ForActiveBlockPoints(bool firstLines, Fn fn) {
  const int from = firstLines ? 1 : 0;
  for (int b = 1; b <= SurfaceBlockCount(); ++b) {
    if (!ActiveSurfaceBlock(b)) continue;
    const BlockRecord& r = Blocks[b];
    for (int i = r.IFirst - from; i <= r.ILast; ++i)
      for (int j = r.JFirst - from; j <= r.JLast; ++j) fn(i, j, r);
  }
}

}  // namespace telvo

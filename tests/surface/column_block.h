// Test support of the surface tests: one block of nx x ny columns of 1 m x
// 1 m (columns i = 2..1+nx, j = 2..1+ny; grid point (i, j) at x = i - 1,
// y = j - 1), bed 0, surface 4 m, four cells of 1 m per column, built by the
// cell-list builder with its geometry and column maps ("G 1 8 8 5 1",
// "G 3 0 1 2 3 4").  Column (i, j) holds cells 4 n + 1 .. 4 n + 4 from the
// bed up, n = nx (j - 2) + (i - 2).
#pragma once

#include <string>

namespace telvo::test {

// In a child: reads the control file (the grid lines, then `extra`),
// allocates, fills the block and builds it as letter Y and the flow start do.
void StartColumnBlock(int nx, int ny, const std::string& extra = "");

// The bottom cell of column (i, j) of the block.
int ColumnBottomCell(int i, int j, int nx);

}  // namespace telvo::test

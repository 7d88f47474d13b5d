// Test support: small cell lists made by hand, without the cell-list builder.
// Block b covers columns i0..i0+nx-1 by j0..j0+ny-1; column (i, j) gets
// cells(i, j) cells numbered bottom-up, columns taken i outer, j inner.
// Lateral neighbours are the cells at the same height in the next column of
// the block; GridZ slot 0 holds each column's bottom cell.
#pragma once

#include <functional>

namespace telvo::test {

// Sizes the grid (ni x nj x nk) and allocates every array as a start-up
// would, inside a child process; `set` may change settings before allocation.
void AllocateForColumns(int ni, int nj, int nk, void (*set)() = nullptr);

void MakeColumnBlock(int b, int i0, int j0, int nx, int ny, const std::function<int(int, int)>& cells);

// Three cells in every column.
inline int ThreeCells(int, int) { return 3; }
// A 14 x 10 x 11 grid allocated after `set`, with block 1 of nx x ny columns
// of three cells from column (2, 2).
void ThreeCellBlock(int nx, int ny, void (*set)() = nullptr);

}  // namespace telvo::test

// Test fixture of the grid-file tests: a started engine with a small block
// and a hand-made cell list (each cell with its own faces and points), plus
// the companions the grid file stores.
#pragma once

#include <functional>
#include <string>

namespace telvo::test {

struct SmallGrid {
  int ni = 8, nj = 6, nk = 3;
  int iFirst = 2, iLast = 5, jFirst = 2, jLast = 4;
  int cellsPerColumn = 2;
};

// Reads a control file (default: a title only), sets the grid sizes and the
// settings that the control file's readers would give, allocates.
// `settings` (optional) runs after those, before the allocation.
void StartEngineForGrid(const SmallGrid& g, const std::string& control = "T grid file test\n",
                        const std::function<void()>& settings = nullptr);
// Block 1 and its grid points (x = 3 i + 0.25 j, y = 2 j + 0.125 i, bed
// -0.5 + 0.01 i, surface 1.5) and a cell list over its columns; saved counts
// equal live ones.
void BuildSmallCellList(const SmallGrid& g);
// A discharge group, a connection, a pair, a surface source and two nested
// elements, so that every record of the file holds data.
void AddCompanions();
// Number of the cell at column (i, j), level k (1 = bottom).
int SmallCell(const SmallGrid& g, int i, int j, int k);
// Clears everything the grid file holds, so that a read must fill it again.
void ClearGridFileState();

}  // namespace telvo::test

// A child that neither failed an expectation nor ended with a non-zero code.
#define EXPECT_CHILD_OK(r) EXPECT_TRUE((r).ok() && (r).status == 0) << "status " << (r).status << ": "

// Test helper: a hand-made cell list for the geometry and source tests.
// Builds the cells, faces and points of one block of the structured grid as
// the cell-list builder would for a block of uniform layers: cells numbered
// column by column (i outer, j inner) from the bottom cell up, linked by
// Ccellt/Ccellb, the bottom cell kept in slot 0 of GridZ.
#pragma once

#include <functional>
#include <string>

namespace telvo::test {

struct Corner3 {
  double x, y, z;
};

// Corner (i, j, k) of the grid: grid point (i, j) at level k = 1..layers + 1.
using CornerFn = std::function<Corner3(int i, int j, int k)>;
// Columns for which it returns false get no cells.
using WetFn = std::function<bool(int i, int j)>;

// Reads an empty control file, lets `settings` change what the test needs
// (grid sizes, capacities, modes), then allocates as the initial run does.
void StartCellTest(const std::function<void()>& settings = nullptr);
// The same with the data sets of `control` read first.
void StartCellTest(const std::string& control, const std::function<void()>& settings = nullptr);

// Appends the cells of block `block` (its record must be set: IFirst ..
// JLast) with `layers` cells per wet column.  Sets the block's cell, face and
// point ranges and the counts.
void BuildCellBox(int block, int layers, const CornerFn& corner, const WetFn& wet = nullptr);

// Sets a block record's column range (Type 0, GridLevel 0) and NoBlocks.
void SetBlock(int block, int iFirst, int iLast, int jFirst, int jLast, int nestLevel = 0);

}  // namespace telvo::test

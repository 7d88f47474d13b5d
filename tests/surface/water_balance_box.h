// Test support for the water-balance surface methods: a block of water
// columns with its geometry, column numbers and structured grid levels, and
// the face fluxes a test gives it.
#pragma once

#include <functional>

#include "support/cell_box.h"

namespace telvo::test {

struct BalanceBox {
  int ni = 3, nj = 3, layers = 2;  // columns i0..i0+ni-1 by j0..j0+nj-1
  double dx = 1.0, dy = 1.0, depth = 1.0, bed = 0.0;
  int block = 1, i0 = 2, j0 = 2;  // grid point (i, j) at x = (i - 1) dx, y = (j - 1) dy
};

// Reads an empty control file with `settings` (which must ask for the column
// arrays, e.g. "F 36"), then builds block(s) of `boxes` in order, the grid
// levels (bed, surface and its copy) of their points, the geometry
// (`metric`), the column numbers (`InterpolateVariables`) and the whole-grid
// ranges.  `wet` (optional) leaves columns without cells.
void StartBalanceBoxes(const std::function<void()>& settings, std::initializer_list<BalanceBox> boxes,
                       const WetFn& wet = nullptr);

// Bottom cell of column (i, j) of the grid, 0 when dry.
int BottomCell(int i, int j);
// Cell of layer k (1 = bottom) of grid column (i, j).
int BoxCell(int i, int j, int k);

// Every face flux = f(face), fluxes of faces with no cell on one side
// included.
void SetFluxes(const std::function<double(int face)>& f);

// Surface level of grid point (i, j) and its copy.
double SurfaceLevel(int i, int j);
double CopyLevel(int i, int j);

}  // namespace telvo::test

// Test support of the surface routines: one block of uniform columns with
// its geometry and column maps, its grid points carrying x, y, the bed and
// the water surface as the surface routines read them.
#pragma once

#include <functional>
#include <string>

#include "water_balance_box.h"  // SurfaceLevel

namespace telvo::test {

struct SurfaceBoxSize {
  int ni = 3, nj = 3;  // columns 2..ni+1 by 2..nj+1
  int layers = 1;
  double dx = 10.0, dy = 10.0;
  double bed = 0.0, surface = 1.0;
};

// Starts a small engine (the extra control lines read first, `settings`
// after them), builds the block with `metric` and the column maps, and
// sets GridX, GridY and the bed, surface and copy levels of its points.
// Columns for which `wet` says false get no cells.
void BuildSurfaceBox(const SurfaceBoxSize& size, const std::string& control = "\n",
                     const std::function<void()>& settings = nullptr,
                     const std::function<bool(int, int)>& wet = nullptr);

// The top cell of column (i, j) (grid indexes), 0 when it has none.
int TopCell(int i, int j);

}  // namespace telvo::test

/*
 * Checks the pending bed moves column by column, before they reach the grid, and ends at the first
 * one that breaks the bound.
 */
#include "sediment/bed_change_bound.h"

#include <algorithm>
#include <cmath>

#include "model/model.h"
#include "model/refusal.h"
#include "sediment/bed_grid_points.h"
#include "sediment/bed_top_layer.h"

namespace telvo {

bool BedChangeWithinBound() {
  if (BedMove.empty() || Bcell.empty()) return true;
  const int last = std::min({NoColumns, (int)BedMove.dim(0) - 1, (int)Bcell.dim(0) - 1});
  for (int col = 1; col <= last; ++col) {
    const int bottom = Bcell[col];
    if (!IsCell(bottom)) continue;
    const double dz = BedMove[col];
    const double depth = ColumnWaterDepth(bottom);
    // The magnitude is compared, so erosion and deposition share one bound: with a depth of 0.39
    // m, -0.39 passes and -0.4 is refused, as is NaN.
    if (std::isfinite(dz) && std::fabs(dz) <= depth) continue;
    const int i = Bgridi.empty() ? 0 : Bgridi[col], j = Bgridj.empty() ? 0 : Bgridj[col];
    Refuse("Error in sediment step %d: the bed of column (%d,%d) under cell %d changes by %g m, more than the flow "
           "depth of %g m: shorten the time step (F 33, %g s) or check the sediment inflow",
           Iter, i, j, bottom, dz, depth, TimeStep);
    ErrorFlag = 1;
    return false;
  }
  return true;
}

}  // namespace telvo

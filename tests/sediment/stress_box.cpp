/*
 * Builds a sloping row of cells by hand and finds its cells by column and layer. The lookup reads
 * the box kept by the latest start, so StartStressBox must run first in the same process.
 */
#include "stress_box.h"

#include "grid/interpolate_variables.h"
#include "grid/metric.h"
#include "model/model.h"
#include "support/cell_box.h"

namespace telvo::test {

namespace {
StressBox Current;
}

void StartStressBox(const StressBox& box, const std::string& control) {
  Current = box;
  StartCellTest(control);
  if (box.alongY)
    SetBlock(1, 2, 2, 2, box.n + 1);
  else
    SetBlock(1, 2, box.n + 1, 2, 2);
  BuildCellBox(1, box.layers, [box](int i, int j, int k) {
    const double along = 2.0 * ((box.alongY ? j : i) - 1), across = (box.alongY ? i : j) - 1.0;
    const double bed = box.slope * along;
    return box.alongY ? Corner3{across, along, bed + (k - 1)} : Corner3{along, across, bed + (k - 1)};
  });
  metric();
  if (!Ccolumn.empty()) InterpolateVariables();
  CellFirst = 1;
  CellLast = NoCells;
  SurfStart = 1;
  SurfEnd = NoSurfaces;
}

int StressBoxCell(int m, int k) {
  // Corner lines count from 1, so column m has index m + 1: with n = 3 the columns are 2 to 4.
  const int i = Current.alongY ? 2 : m + 1, j = Current.alongY ? m + 1 : 2;
  return (int)GridZ[i][j][0] + k - 1;
}

}  // namespace telvo::test

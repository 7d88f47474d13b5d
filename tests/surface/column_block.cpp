/*
 * Builds a small block from control lines through to column maps, and computes where each column
 * starts in its cell numbering.
 */
#include "column_block.h"

#include "grid/horizontal_areas.h"
#include "grid/interpolate_variables.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/grid_fixture.h"

namespace telvo::test {

void StartColumnBlock(int nx, int ny, const std::string& extra) {
  StartUpToAllocation("G 1 8 8 5 1\nG 3 0 1 2 3 4\n" + extra);
  FixtureBlock b;
  b.iFirst = b.jFirst = 2;
  b.iLast = 1 + nx;
  b.jLast = 1 + ny;
  FillFixtureBlock(b, [](int i, int j) { return FixturePoint{i - 1.0, j - 1.0, 0.0, 4.0}; });
  CHILD_EXPECT(Unstructure() == 1);
  metric();
  ComputeHorizontalAreas();
  InterpolateVariables();
  // Four cells in every column is what the numbering in ColumnBottomCell rests on.
  CHILD_EXPECT(NoCells == 4 * nx * ny);
}

// With nx = 3, column (3, 2) gives 4 * (0 + 1) + 1 = 5.
int ColumnBottomCell(int i, int j, int nx) { return 4 * (nx * (j - 2) + (i - 2)) + 1; }

}  // namespace telvo::test

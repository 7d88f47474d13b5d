/*
 * Sets up a box of uniform columns by hand: cells first, then the grid point levels and column
 * areas, then geometry and column maps.
 */
#include "surface_box.h"

#include "grid/interpolate_variables.h"
#include "grid/metric.h"
#include "model/model.h"
#include "support/cell_box.h"
#include "surface/corner_cells.h"

namespace telvo::test {

void BuildSurfaceBox(const SurfaceBoxSize& s, const std::string& control, const std::function<void()>& settings,
                     const std::function<bool(int, int)>& wet) {
  StartCellTest(control, [&] {
    // The column maps are made for a moving surface.
    if (SurfaceAlgorithm == 0 && RefCell == 0) RefCell = 1;
    // Runs after the default above, so a caller's settings can still override RefCell.
    if (settings) settings();
  });
  SetBlock(1, 2, s.ni + 1, 2, s.nj + 1);
  // Bed 0, surface 1 and two layers give h = 0.5, so k = 1, 2, 3 lie at 0, 0.5, 1.
  const double h = (s.surface - s.bed) / s.layers;
  BuildCellBox(
      1, s.layers,
      [&](int i, int j, int k) { return Corner3{(i - 1) * s.dx, (j - 1) * s.dy, s.bed + (k - 1) * h}; }, wet);
  const int nk = NoGridLinesK;
  for (int i = 1; i <= s.ni + 1; ++i)
    for (int j = 1; j <= s.nj + 1; ++j) {
      GridX[i][j] = (i - 1) * s.dx;
      GridY[i][j] = (j - 1) * s.dy;
      GridZ[i][j][1] = s.bed;
      // The copy level, one past the last grid line, starts equal to the surface.
      GridZ[i][j][nk] = GridZ[i][j][nk + 1] = s.surface;
    }
  // Starts at 2 because column (i, j) lies between grid lines i - 1 and i.
  for (int i = 2; i <= s.ni + 1; ++i)
    for (int j = 2; j <= s.nj + 1; ++j) m_armap[i][j] = s.dx * s.dy;
  metric();
  InterpolateVariables();
  CellFirst = 1;
  CellLast = NoCells;
  SurfStart = 1;
  SurfEnd = NoSurfaces;
}

int TopCell(int i, int j) { return ColumnTopCell(StoredBottomCell(i, j)); }

}  // namespace telvo::test

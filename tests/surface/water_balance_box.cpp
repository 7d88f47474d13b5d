/*
 * Builds water columns for a test. The settings are read first, then each box adds its block,
 * cells and grid levels, and only after the last box are areas, metric and column numbers
 * computed, once for the whole grid. The helpers below work on the engine's global arrays, so they
 * need StartBalanceBoxes to have run.
 */
#include "water_balance_box.h"

#include "grid/horizontal_areas.h"
#include "grid/interpolate_variables.h"
#include "grid/metric.h"
#include "model/model.h"

namespace telvo::test {

void StartBalanceBoxes(const std::function<void()>& settings, std::initializer_list<BalanceBox> boxes,
                       const WetFn& wet) {
  StartCellTest(settings);
  for (const BalanceBox& b : boxes) {
    SetBlock(b.block, b.i0, b.i0 + b.ni - 1, b.j0, b.j0 + b.nj - 1);
    auto x = [&](int i) { return (i - 1) * b.dx; };
    auto y = [&](int j) { return (j - 1) * b.dy; };
    const double dz = b.depth / b.layers;
    BuildCellBox(b.block, b.layers, [&](int i, int j, int k) { return Corner3{x(i), y(j), b.bed + (k - 1) * dz}; },
                 wet);
    for (int i = b.i0 - 1; i <= b.i0 + b.ni - 1; ++i)
      for (int j = b.j0 - 1; j <= b.j0 + b.nj - 1; ++j) {
        GridX[i][j] = x(i);
        GridY[i][j] = y(j);
        GridZ[i][j][1] = b.bed;
        GridZ[i][j][NoGridLinesK] = GridZ[i][j][NoGridLinesK + 1] = b.bed + b.depth;
      }
  }
  ComputeHorizontalAreas();
  metric();
  InterpolateVariables();
  CellFirst = 1;
  CellLast = NoCells;
  SurfStart = 1;
  SurfEnd = NoSurfaces;
}

int BottomCell(int i, int j) { return (int)GridZ[i][j][0]; }
// Counts upwards from the bottom cell, so it holds for wet columns only: in a dry one, layer 2
// would give 0 + 2 - 1 = 1, another column's cell.
int BoxCell(int i, int j, int k) { return BottomCell(i, j) + k - 1; }

void SetFluxes(const std::function<double(int face)>& f) {
  for (int s = 1; s <= NoSurfaces; ++s) Fflux[s] = f(s);
}

double SurfaceLevel(int i, int j) { return GridZ[i][j][NoGridLinesK]; }
double CopyLevel(int i, int j) { return GridZ[i][j][NoGridLinesK + 1]; }

}  // namespace telvo::test

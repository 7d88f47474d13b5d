/*
 * Changes the surface level of grid points, either by the averaged corrections of the cells around
 * them or by averaging with neighbouring points. Both ways leave the levels nk and nk + 1 equal,
 * which the smoothing relies on when it reads only the copy.
 */
#include "surface/corner_levels.h"

#include "model/model.h"
#include "surface/corner_cells.h"

namespace telvo {

namespace {

void MovePointByCorrections(int i, int j) {
  CornerCells cc;
  if (!CornerCellsAroundPoint(i, j, 1, CornerTop::Bottom, cc)) return;
  const double sum = Cf[cc.cell[SW]] + Cf[cc.cell[NW]] + Cf[cc.cell[NE]] + Cf[cc.cell[SE]];
  const int nk = NoGridLinesK;
  double* z = &GridZ[i][j][0];
  // A missing corner adds Cf[0] but is not counted in n, which is at least 1 here. Corrections 0.2
  // and 0.1 from two cells with relaxation 0.8 give 0.8 * 0.3 / 2 = 0.12.
  z[nk] += SurfaceRelaxation * sum / cc.n;
  z[nk + 1] = z[nk];
}

}  // namespace

void CornerLevelsFromCorrections() {
  ForActiveBlockPoints(true, [](int i, int j, const BlockRecord&) { MovePointByCorrections(i, j); });
}

void CornerLevelsFromCorrectionsInEveryBlock() {
  for (int b = 1; b <= SurfaceBlockCount(); ++b) {
    const BlockRecord& r = Blocks[b];
    for (int i = r.IFirst - 1; i <= r.ILast; ++i)
      for (int j = r.JFirst - 1; j <= r.JLast; ++j) MovePointByCorrections(i, j);
  }
}

void SmoothCornerLevels() {
  const int nk = NoGridLinesK, c = nk + 1;
  const double f = SurfaceSmoothFactor;
  for (int b = 1; b <= SurfaceBlockCount(); ++b) {
    if (!ActiveSurfaceBlock(b)) continue;
    const BlockRecord& r = Blocks[b];
    const int j0 = r.JFirst - 1, j1 = r.JLast;
    for (int i = r.IFirst; i <= r.ILast - 1; ++i) {
      for (int j = r.JFirst; j <= r.JLast - 1; ++j) {
        double& z = GridZ[i][j][c];
        // The points at i - 1 and j - 1 have already been smoothed in this sweep, so the loop
        // order affects the result.
        z = (1 - f) * z + 0.25 * f * (GridZ[i - 1][j][c] + GridZ[i][j - 1][c] + GridZ[i + 1][j][c] + GridZ[i][j + 1][c]);
        GridZ[i][j][nk] = z;
      }
      double& a = GridZ[i][j0][c];
      // Runs after the inner points, so it reads the new level at JFirst.
      a = (1 - f) * a + 0.3333333 * f * (GridZ[i - 1][j0][c] + GridZ[i + 1][j0][c] + GridZ[i][r.JFirst][c]);
      GridZ[i][j0][nk] = a;
      double& e = GridZ[i][j1][c];
      e = (1 - f) * e + 0.3333333 * f * (GridZ[i - 1][j1][c] + GridZ[i + 1][j1][c] + GridZ[i][j1 - 1][c]);
      GridZ[i][j1][nk] = e;
    }
  }
}

}  // namespace telvo

// SurfaceFromPoints: levels of the water surface from a strip of triangles.
#include "grid/surface_points.h"

#include <algorithm>

#include "model/model.h"
#include "model/runstate.h"

namespace telvo {

namespace {

// The level of the plane through a, b, c at (px, py), when (px, py) lies
// strictly inside the triangle (either orientation).
bool LevelInside(const SurfacePoint& a, const SurfacePoint& b, const SurfacePoint& c, double px, double py,
                 double& level) {
  const double cab = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
  const double cbc = (c.x - b.x) * (py - b.y) - (c.y - b.y) * (px - b.x);
  const double cca = (a.x - c.x) * (py - c.y) - (a.y - c.y) * (px - c.x);
  if (!(cab * cbc > 0 && cbc * cca > 0)) return false;
  const double nx = (a.y - b.y) * (a.z - c.z) - (a.y - c.y) * (a.z - b.z);
  const double ny = (a.z - b.z) * (a.x - c.x) - (a.x - b.x) * (a.z - c.z);
  const double nz = (a.y - c.y) * (a.x - b.x) - (a.y - b.y) * (a.x - c.x);
  level = (a.z * nz + nx * a.x + ny * a.y - nx * px - ny * py) / (nz + 1e-20);
  return true;
}

// A grid point whose plan position and two surface levels the arrays hold.
bool SurfaceHeld(int i, int j, int nk) {
  return i >= 0 && j >= 0 && !GridX.empty() && !GridY.empty() && !GridZ.empty() && i < GridX.dim(0) &&
         j < GridX.dim(1) && i < GridY.dim(0) && j < GridY.dim(1) && i < GridZ.dim(0) && j < GridZ.dim(1) &&
         nk >= 0 && nk + 1 < GridZ.dim(2);
}

}  // namespace

int SurfaceFromPoints() {
  if (NoSurfacePoints < 3) {
    SetMessageText("%s", "At least 3 Surface points are required");
    return TooFewSurfacePoints;
  }
  const int n = std::min(NoSurfacePoints, MaxSurfacePoints);
  const int nk = NoGridLinesK;
  const int blocks = std::min(NoBlocks, MaxBlockRecords - 1);
  for (int m = 1; m <= blocks; ++m) {
    const BlockRecord& r = Blocks[m];
    for (int i = r.IFirst - 1; i <= r.ILast; ++i)
      for (int j = r.JFirst - 1; j <= r.JLast; ++j) {
        if (!SurfaceHeld(i, j, nk)) continue;
        const double px = GridX[i][j], py = GridY[i][j];
        for (int k = 1; k <= n - 2; ++k) {
          double level;
          if (!LevelInside(SurfacePoints[k], SurfacePoints[k + 1], SurfacePoints[k + 2], px, py, level)) continue;
          GridZ[i][j][nk] = level;
          GridZ[i][j][nk + 1] = level;
        }
      }
  }
  return 0;
}

}  // namespace telvo

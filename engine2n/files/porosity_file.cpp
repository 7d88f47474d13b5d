// The porosity maker: a plane through each column's four bed corners, the
// terrain points within a quarter of the diagonals from its centre, and
// their heights above that plane.  Every column tests every point twice.
#include "files/geodata.h"
#include "files/porosity_file.h"
#include "model/array.h"
#include "model/model.h"
#include "model/output_file.h"
#include "model/text_input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>


namespace telvo {

namespace {

struct Corner {
  double x, y, z;
};

Corner GridCorner(int i, int j) { return {GridX[i][j], GridY[i][j], GridZ[i][j][1]}; }

// Writes column (i, j)'s line; false when its corners span no plane.
bool WriteColumn(FILE* out, FILE* log, int i, int j, int n, const Array1<double>& x, const Array1<double>& y,
                 const Array1<double>& z) {
  // The corners run round the column, so c1-c3 and c2-c4 are its diagonals.
  const Corner c1 = GridCorner(i - 1, j - 1), c2 = GridCorner(i, j - 1), c3 = GridCorner(i, j),
               c4 = GridCorner(i - 1, j);
  const double d1x = c2.x - c4.x, d1y = c2.y - c4.y, d1z = c2.z - c4.z;
  const double d2x = c3.x - c1.x, d2y = c3.y - c1.y, d2z = c3.z - c1.z;
  // The normal is the cross product of the diagonals: (0, 0, 2) for a flat unit square with i
  // along x and j along y. The plane is parallel to both diagonals and goes through the mean of
  // the corners, so on a warped bed it misses all four by the same height.
  double nx = d1y * d2z - d1z * d2y, ny = d1z * d2x - d1x * d2z, nz = d1x * d2y - d1y * d2x;
  const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (length <= 1e-20) {
    std::fprintf(log, "Error for i,j=%d %d\n", i, j);
    std::fprintf(log, "Error for i,j=%d %d\n", i, j);
    return false;
  }
  nx /= length;
  ny /= length;
  nz /= length;
  const double xm = (c1.x + c2.x + c3.x + c4.x) / 4.0, ym = (c1.y + c2.y + c3.y + c4.y) / 4.0,
               zm = (c1.z + c2.z + c3.z + c4.z) / 4.0;
  // Only plan lengths count: a square column of side 10 gives 0.25 * sqrt(200 + 200) = 5, the
  // circle that just touches its sides.
  const double r = 0.25 * std::sqrt(d1x * d1x + d1y * d1y + d2x * d2x + d2y * d2y);
  const double konst = xm * nx + ym * ny + zm * nz;
  auto distance = [&](int p) { return std::sqrt((x[p] - xm) * (x[p] - xm) + (y[p] - ym) * (y[p] - ym)); };
  // The height is vertical, not along the normal; the 1e-10 keeps the divisor from 0 when nz is 0.
  auto height = [&](int p) { return z[p] - (konst - x[p] * nx - y[p] * ny) / (nz + 1e-10); };

  // Points below the plane leave the depth at 0; with none above it, the four levels written all
  // equal zm.
  double depth = 0.0;
  for (int p = 1; p <= n; ++p) {
    const double dist = distance(p);
    if (dist >= r) continue;
    const double h = height(p);
    if (h > depth) depth = h;
    // A height beyond 8.0 either way is only logged: the point still counts in the depth and the
    // fractions.
    if (std::fabs(h) > 8.0) {
      std::fprintf(log, "i,j,delz = %d %d %lf\n", i, j, h);
      std::fprintf(log, "ii,xg,yg,zg = %ld %le %le %le\n", (long)p, x[p], y[p], z[p]);
      std::fprintf(log, "dist,radius,konst = %lf %lf %lf\n", dist, r, konst);
      std::fprintf(log, "xm,ym,zm = %lf %lf %lf\n", xm, ym, zm);
      std::fprintf(log, "dx,dy,dz = %lf %lf %lf\n", nx, ny, nz);
    }
  }
  // The thresholds need the final depth, hence a second pass over the points.
  int over = 0, above33 = 0, above67 = 0;
  for (int p = 1; p <= n; ++p) {
    if (distance(p) >= r) continue;
    ++over;
    const double h = height(p);
    if (h > 0.67 * depth) ++above67;
    if (h > 0.33 * depth) ++above33;
  }
  // With 10 points, 4 of them above 0.33 * depth, and PorosityParam1 = 1, f1 is 6 / 10.5 = 0.571.
  // The 0.5 keeps the divisor above 0: a column without points gets 1 - PorosityParam1.
  const double f1 = 1.0 - PorosityParam1 * (1.0 - (over - above33) / (over + 0.5));
  const double f2 = 1.0 - PorosityParam2 * (1.0 - (over - above67) / (over + 0.5));
  std::fprintf(out, "P %d %d %lf %lf %lf %lf %lf %lf %lf %lf\n", i, j, zm, zm + 0.33 * depth, zm + 0.67 * depth,
               zm + depth, 0.0, f1, f2, 1.0);
  return true;
}

}  // namespace

int MakePorosityFile() {
  OutputFile logFile;
  FILE* log = OpenAppended(logFile, "boogie.por", true);
  if (!log) return -1;
  // `geodata` is tried before `porosity` is opened for output, so a missing input ends the work
  // before that file is touched.
  FILE* probe = OpenTextForReading("geodata");
  if (!probe) {
    GeodataUnopened(log);
    CloseOutput(logFile);
    return -1;
  }
  std::fclose(probe);
  OutputFile file;
  FILE* out = OpenOutput(file, "porosity");
  if (!out) {
    std::fprintf(log, "Could not open file porosity (%s)\n", OutputOpenFailure());
    CloseOutput(logFile);
    return -1;
  }
  Array1<double> x, y, z;
  const int n = ReadGeodataPoints(x, y, z, log);
  int result = n < 0 ? -1 : 0;
  // Columns whose corners the grid arrays do not hold are not visited.
  const int ni = GridX.empty() ? 0 : (int)std::min<long long>(NoGridLinesI, GridX.dim(0) - 1);
  const int nj = GridX.empty() ? 0 : (int)std::min<long long>(NoGridLinesJ, GridX.dim(1) - 1);
  // GridCorner reads index 1 of the third dimension; where GridZ lacks it, no column is visited,
  // which by itself is no failure.
  const bool bedLevels = !GridZ.empty() && GridZ.dim(2) > 1;
  // The test of `result` ends the outer loop after the inner break, and both files are still
  // closed below.
  for (int i = 2; result == 0 && bedLevels && i <= ni; ++i)
    for (int j = 2; j <= nj; ++j)
      if (!WriteColumn(out, log, i, j, n, x, y, z)) {
        result = -1;
        break;
      }
  if (!CloseOutput(file)) result = -1;
  if (!CloseOutput(logFile)) result = -1;
  return result;
}

}  // namespace telvo

#include "surface/tfs_point_smoothing.h"

#include <algorithm>

#include "model/model.h"

namespace telvo {

namespace {

bool HasCells(int i, int j) {
  if (i < 0 || j < 0 || i >= GridZ.dim(0) || j >= GridZ.dim(1)) return false;
  const int c = (int)GridZ[i][j][0];
  return c >= 1 && c <= NoCells;
}

// Column (i, j) has its upper corner at point (i, j): the edge from (i, j)
// to (i + 1, j) borders columns (i + 1, j) and (i + 1, j + 1), the edge from
// (i, j) to (i, j + 1) columns (i, j + 1) and (i + 1, j + 1).
bool EdgeOfWetColumn(int i, int j, bool alongI) {
  if (alongI) return HasCells(i + 1, j) || HasCells(i + 1, j + 1);
  return HasCells(i, j + 1) || HasCells(i + 1, j + 1);
}

// One pass along the grid lines of direction (di, dj) over points i0..i1,
// j0..j1; every point is moved from the levels before the pass.
void SmoothAlong(int di, int dj, int i0, int i1, int j0, int j1, double f) {
  const int nk = NoGridLinesK;
  auto depth = [nk](int i, int j) { return GridZ[i][j][nk] - GridZ[i][j][1]; };
  const int lines0 = di ? j0 : i0, lines1 = di ? j1 : i1;
  const int along0 = di ? i0 : j0, along1 = di ? i1 : j1;
  for (int line = lines0; line <= lines1; ++line) {
    auto at = [&](int k) -> double& { return di ? GridZ[k][line][nk] : GridZ[line][k][nk]; };
    auto wet = [&](int k) { return di ? depth(k, line) > 0.0 : depth(line, k) > 0.0; };
    auto edge = [&](int k) { return di ? EdgeOfWetColumn(k, line, true) : EdgeOfWetColumn(line, k, false); };
    double before = at(along0);
    for (int k = along0 + 1; k < along1; ++k) {
      const double z = at(k);
      if (wet(k - 1) && wet(k) && wet(k + 1) && edge(k - 1) && edge(k)) {
        const double bed = di ? GridZ[k][line][1] : GridZ[line][k][1];
        double moved = z - f * (2.0 * z - before - at(k + 1)) / 4.0;
        if (moved < z) moved = std::max(moved, std::min(z, bed + TfsMinDepth));
        at(k) = moved;
      }
      before = z;
    }
  }
}

}  // namespace

void TfsSmoothPointLevels(int b) {
  const double f = std::clamp(TfsLevelFactor, 0.0, 1.0);
  if (f == 0.0 || b < 1 || b >= MaxBlockRecords) return;
  const BlockRecord& r = Blocks[b];
  const int i0 = std::max(r.IFirst - 1, 1), j0 = std::max(r.JFirst - 1, 1);
  const int i1 = std::min(r.ILast, (int)GridZ.dim(0) - 2), j1 = std::min(r.JLast, (int)GridZ.dim(1) - 2);
  SmoothAlong(1, 0, i0, i1, j0, j1, f);
  SmoothAlong(0, 1, i0, i1, j0, j1, f);
}

}  // namespace telvo

#include "surface/wetting_front_levels.h"

#include <algorithm>
#include <cmath>

#include "flow/cell_links.h"
#include "model/model.h"
#include "surface/corner_cells.h"

namespace telvo {

namespace {

// A neighbour column exists when the cell stored at its point maps to a
// column.
int NeighbourTop(int i, int j) {
  const int c = StoredBottomCell(i, j);
  return c >= 1 && Ccolumn[c] >= 1 ? ColumnTopCell(c) : 0;
}

void Raise(int i, int j, double dz) {
  double* z = &GridZ[i][j][0];
  z[NoGridLinesK] += dz;
  z[NoGridLinesK + 1] = z[NoGridLinesK];
}

// Raises a corner point by a x max(0, Z - level - L); the copy follows.
void RaiseTowards(int i, int j, double a, double target) {
  const double level = GridZ[i][j][NoGridLinesK];
  Raise(i, j, a * std::max(0.0, target - level));
}

bool IsFace(int s) { return s >= 1 && s <= NoSurfaces; }
double FaceNormalX(int s) { return IsFace(s) ? Fvec_x[s] : 0.0; }
double FaceNormalY(int s) { return IsFace(s) ? Fvec_y[s] : 0.0; }

// Variant 1 at the column stored at (i, j).
void AdvanceIntoDrySides(int i, int j) {
  const int h = ColumnTopCell(StoredBottomCell(i, j));
  const int side[4] = {NeighbourTop(i - 1, j), NeighbourTop(i, j - 1), NeighbourTop(i + 1, j), NeighbourTop(i, j + 1)};
  const int face[4] = {Csurfw[h], Csurfs[h], Csurfe[h], Csurfn[h]};
  // The two corners of each side: west, south, east, north.
  const int corner[4][2][2] = {{{i - 1, j}, {i - 1, j - 1}},
                               {{i, j - 1}, {i - 1, j - 1}},
                               {{i, j}, {i, j - 1}},
                               {{i, j}, {i - 1, j}}};
  const double u = Cvelx[h], v = Cvely[h];
  const double V = std::sqrt(u * u + v * v), B = 1.0 / (V + 1e-20);
  const double Z = Czcenter[h] + Ckdist[h];
  for (int k = 0; k < 4; ++k) {
    if (side[k] != 0) continue;
    // Normals of i-faces point towards increasing i, of j-faces towards
    // increasing j: west and south are left against them.
    const bool i_side = k == 0 || k == 2;
    const double cosine = B * (u * FaceNormalX(face[k]) + v * FaceNormalY(face[k]));
    if (!(k < 2 ? cosine < -0.5 : cosine > 0.5)) continue;
    const double d = 2.0 * Ckdist[h];
    const double K = std::pow(d, 0.666667) * B * Strickler + 1e-20;
    const double delta = i_side ? Cidist[h] : Cjdist[h];
    const double L = delta / (K * K);
    const double a = std::min(1.0, V * TimeStep / delta) * std::fabs(cosine);
    for (const auto& p : corner[k]) RaiseTowards(p[0], p[1], a, Z - L);
  }
}

// Variant 2 at the column stored at (i, j).
void LiftShallowColumn(int i, int j) {
  const int c = StoredBottomCell(i, j);
  if (!(Bfroude[Ccolumn[c]] > 0.1)) return;
  const int nk = NoGridLinesK;
  const int corner[4][2] = {{i, j}, {i - 1, j}, {i, j - 1}, {i - 1, j - 1}};
  double deepest = -1e300;
  for (const auto& p : corner) deepest = std::max(deepest, GridZ[p[0]][p[1]][nk] - GridZ[p[0]][p[1]][1]);
  if (!(MinDepth1 > deepest)) return;
  const double u = Cvelx[c], v = Cvely[c];
  const double s = std::sqrt(u * u + 1e-20 + v * v);
  const double lift = MinDepth1 + 1e-5 - deepest;
  // The sum of the two normals points towards increasing j (or i): only
  // flow that way lifts the column.
  const auto lifts = [&](int f1, int f2) {
    const double a = ((FaceNormalX(f1) + FaceNormalX(f2)) * u + (FaceNormalY(f1) + FaceNormalY(f2)) * v) / s;
    return a > 0.5;
  };
  if (NeighbourTop(i, j + 1) == 0 && NeighbourTop(i, j - 1) == 0 && lifts(Csurfn[c], Csurfs[c]))
    for (const auto& p : corner) Raise(p[0], p[1], lift);
  if (NeighbourTop(i + 1, j) == 0 && NeighbourTop(i - 1, j) == 0 && lifts(Csurfe[c], Csurfw[c]))
    for (const auto& p : corner) Raise(p[0], p[1], lift);
}

}  // namespace

void WettingFrontLevels() {
  if (SurfacePostStep != 1 && SurfacePostStep != 2) return;
  for (int b = 1; b <= SurfaceBlockCount(); ++b) {
    if (!ActiveSurfaceBlock(b)) continue;
    const BlockRecord& r = Blocks[b];
    for (int i = r.IFirst + 1; i <= r.ILast - 1; ++i)
      for (int j = r.JFirst + 1; j <= r.JLast - 1; ++j) {
        if (StoredBottomCell(i, j) < 1) continue;
        if (SurfacePostStep == 1)
          AdvanceIntoDrySides(i, j);
        else
          LiftShallowColumn(i, j);
      }
  }
}

}  // namespace telvo

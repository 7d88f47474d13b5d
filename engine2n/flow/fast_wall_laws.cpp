// Per wall face: the rough-wall log law u+ = 2.5 ln(30 d / ks), or with
// "F 70" 3 below y+ 11.63 the laminar law, gives the friction coefficient
// aw of the velocity part along the face and the k terms; epsilon is fixed.
#include "flow/fast_wall_laws.h"

#include <algorithm>
#include <cmath>

#include "discret/wall_law_terms.h"
#include "model/model.h"

namespace telvo {

namespace {

// The floor of u+ of the transitional-roughness law: with "F 139" 0 and a
// roughness of 30 d or more the log law gives 0 and the k terms would divide
// by it.
constexpr double kUplusFloor = 0.025;

// The terms of one wall face of cell q.c.
void WallFace(const WallConstants& w, const WallCell& q, int slot) {
  const int c = q.c, f = q.face[slot];
  const bool bed = slot == kBottom, vertical = slot == kTop || slot == kBottom;
  const double half = vertical ? q.dk : (slot == kEast || slot == kWest) ? q.di : q.dj;
  const double d = std::min(half, 1000.0);
  const double yplus = Yplus(w, d, q.k);
  const bool laminar = WallLawSides == 3 && yplus < 11.63;
  double uplus = yplus;
  if (!laminar) {
    const double ks = bed ? CellRoughness(c) : Roughness;
    uplus = std::max(UplusMin1, 2.5 * std::log(30.0 * d / ks) * (bed ? q.s : 1.0));
  }
  uplus = std::max(uplus, kUplusFloor);
  // A laminar stress times the face area: a force, as in the rough branch.
  const double aw = laminar ? 0.001 * Fareas[f] / d : Fareas[f] * q.T / uplus;
  // The friction acts on the velocity part along the face only.
  const double nx = Fvec_x[f], ny = Fvec_y[f], nz = vertical ? Fvec_z[f] : 0.0;
  const double s = q.U * nx + q.V * ny + q.W * nz;
  for (int v = 0; v < 3; ++v) FastVars2[v][c] += aw;
  CsourceSize[0][c] += nx * aw * s;
  CsourceSize[1][c] += ny * aw * s;
  if (vertical) CsourceSize[2][c] += nz * aw * s;
  CsourceSize[3][c] += q.U2 * q.T / uplus / d * q.volume;
  FastVars2[3][c] += w.R75 * std::sqrt(q.kc) * uplus / d * q.volume;
  FastVars2[4][c] += 1e30;
  CsourceSize[4][c] += 1e30 * w.C75 * std::pow(q.kc, 1.5) / (Kappa * d);
}

}  // namespace

void FastWallLaws() {
  Kappa = 0.4;
  Roughness = std::max(Roughness, 0.0001);
  const WallConstants w = ReadWallConstants();
  for (int c = CellFirst; c <= CellLast; ++c) {
    WallCell q;
    if (!GatherWalls(c, q)) continue;
    FillWallQuantities(w, q);
    for (int v = 0; v < 5; ++v) FastVars2[v][c] = CsourceSize[v][c] = 0.0;
    for (int slot : {kEast, kWest, kSouth, kNorth, kTop, kBottom})
      if (q.wall[slot]) WallFace(w, q, slot);
  }
}

}  // namespace telvo

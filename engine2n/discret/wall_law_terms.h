// What the wall-law variants share: the constants of one call, the
// quantities of a wall cell and the four forms in which a wall enters an
// equation.  Used by the wall-law files only.
#pragma once

#include <algorithm>
#include <cmath>

#include "model/model.h"

namespace telvo {

struct WallConstants {
  double C75 = 0.0;  // Cmu^0.75
  double S = 0.0;    // 1000 sqrt(Cmu)
  double R75 = 0.0;  // 1000 Cmu^0.75
};

// From Cmu: 0.0845 with turbulence model 1, else 0.09.
inline WallConstants ReadWallConstants() {
  const double cmu = TurbulenceModel == 1 ? 0.0845 : 0.09;
  WallConstants w;
  w.C75 = std::pow(cmu, 0.75);
  w.S = 1000.0 * std::sqrt(cmu);
  w.R75 = 1000.0 * w.C75;
  return w;
}

// Face slots of a cell.
enum WallSlot { kEast = 0, kWest, kNorth, kSouth, kTop, kBottom };

// Filled by GatherWalls (c, face, wall) and FillWallQuantities (the rest);
// no member initialisers, so that a cell without walls costs no clearing.
struct WallCell {
  int c;
  int face[6];
  bool wall[6];
  double k;      // as stored
  double kc;     // raised to MinK
  double ustar;  // sqrt(0.001 S kc)
  double T;      // 31.62 sqrt(S kc): density times friction velocity
  double U, V, W, U2;
  double s;  // sediment factor 1 + 2.5 c
  double volume;
  double di, dj, dk;  // half extents
  bool wallEW() const { return wall[kEast] || wall[kWest]; }
  bool wallNS() const { return wall[kNorth] || wall[kSouth]; }
  bool wallTB() const { return wall[kTop] || wall[kBottom]; }
};

// True when one of the cell's six faces is a wall (`Fwall` -1).
inline bool GatherWalls(int c, WallCell& q) {
  q.c = c;
  q.face[kEast] = Csurfe[c];
  q.face[kWest] = Csurfw[c];
  q.face[kNorth] = Csurfn[c];
  q.face[kSouth] = Csurfs[c];
  q.face[kTop] = Csurft[c];
  q.face[kBottom] = Csurfb[c];
  bool any = false;
  for (int i = 0; i < 6; ++i) {
    q.wall[i] = Fwall[q.face[i]] == -1;
    any = any || q.wall[i];
  }
  return any;
}

// Row 0 of `Cconc`: the total suspended-sediment concentration.
inline double SedimentFactor(int c) { return Cconc.empty() ? 1.0 : 1.0 + 2.5 * Cconc[0][c]; }

inline void FillWallQuantities(const WallConstants& w, WallCell& q) {
  const int c = q.c;
  q.k = Ckinen[c];
  q.kc = std::max(q.k, MinK);
  q.ustar = std::sqrt(0.001 * w.S * q.kc);
  q.T = 31.62 * std::sqrt(w.S * q.kc);
  q.U = Cvelx[c];
  q.V = Cvely[c];
  q.W = Cvelz[c];
  q.U2 = q.U * q.U + q.V * q.V + q.W * q.W;
  q.s = SedimentFactor(c);
  q.volume = Volume[c];
  q.di = Cidist[c];
  q.dj = Cjdist[c];
  q.dk = Ckdist[c];
}

inline double Yplus(const WallConstants& w, double y, double k) { return 1e6 * y * std::sqrt(0.001 * w.S * k); }

// Unchecked bed-roughness values reach `Croughness`; the floor of `Roughness` holds for it too.
inline double CellRoughness(int c) { return std::max(Croughness[c], 1e-6); }

// k form: dissipation over the cell (implicit), production by the wall shear (explicit).
inline void AddKForm(const WallConstants& w, const WallCell& q, double F, double y) {
  Cap[q.c] += w.R75 * std::sqrt(q.kc) * F / y * q.volume;
  Csource[q.c] += q.T * q.U2 / (F * y) * q.volume;
}

// Holds k at 3.33333 times the square of the friction velocity |U| / F.
inline void AddFixedKForm(const WallCell& q, double F) {
  const double u = std::sqrt(q.U2) / F;
  Cap[q.c] += 1e20;
  Csource[q.c] += 1e20 * 3.33333 * (u * u);
}

// Holds epsilon at e; several walls give the mean of their values.
inline void AddFixedEpsilonForm(int c, double e) {
  Cap[c] += 1e30;
  Csource[c] += 1e30 * e;
}

// Friction a (kg/s) on the whole velocity, the part normal to the face given
// back: side faces (`lateral`) act on the horizontal components only.
inline void AddVelocityForm(const WallCell& q, int equation, int f, double a, bool lateral) {
  const double nx = Fvec_x[f], ny = Fvec_y[f], nz = Fvec_z[f];
  double un, m;
  if (lateral) {
    un = q.U * nx + q.V * ny;
    m = equation == 1 ? nx : equation == 2 ? ny : 0.0;
  } else {
    un = q.U * nx + q.V * ny + q.W * nz;
    m = equation == 1 ? nx : equation == 2 ? ny : nz;
  }
  Cap[q.c] += a;
  Csource[q.c] += a * un * m;
}

// The terms of one wall cell (its walls gathered, its quantities filled)
// for wall-law variants 0 and 11, and 8 and 9.
void StandardWallTerms(const WallConstants& w, const WallCell& q, int equation, int variant);
void TransitionalWallTerms(const WallConstants& w, const WallCell& q, int equation, int variant);
// Turbulence model 16 with "F 185" 1: epsilon of a surface cell from the
// depth of its column.
void SurfaceEpsilon(const WallConstants& w, int c);

}  // namespace telvo

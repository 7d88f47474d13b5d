#include "surface/tfs_column_pass.h"

#include <algorithm>
#include <cmath>

#include "flow/pressure_fluxes.h"
#include "model/model.h"

namespace telvo {

double TfsLevelChange(int h) {
  const int t = Csurft[h];
  const double u = Cvelx[h], v = Cvely[h], w = Cvelz[h];
  const double Fe = Fflux[Csurfe[h]], Fw = Fflux[Csurfw[h]], Fn = Fflux[Csurfn[h]], Fs = Fflux[Csurfs[h]],
               Fb = Fflux[Csurfb[h]];
  // The groups' water enters and leaves through boundary faces, which carry
  // no face flux: it is the column pass's `Csource` (GroupInflowOfCells).
  // Left out, the top cells of the groups' columns would keep their share
  // of the discharge flowing through the surface once the levels settle.
  const double S = Csource[h];
  const double N = Fe - Fw + Fn - Fs - Fb - S;
  const double K = u * Fareax[t] + v * Fareay[t] + w * Fareaz[t];
  const double dt = TimeStep;
  switch (SurfaceAlgorithm) {
    case 1: return (Pres[h] / 9810.0 - Ckdist[h]) * TfsLevelFactor;
    case 11: return -N / (Fareas[t] * 1000.0) * dt * TfsLevelFactor;
    case 12: return -(Fe - Fw + Fn - Fs - S) / (Fareas[t] * 1000.0) * dt;
    case 13: return (u * Fvec_x[t] + v * Fvec_y[t] + w) * dt * TfsLevelFactor;
    case 14: return K / (Fareaz[t] + 1e-20) * dt;
    case 15: return 0.5 * (K / (Fareaz[t] + 1e-20) * dt + (-N) * 0.001 / (Fareaz[t] + 1e-20) * dt);
    case 16: return (-N) * 0.001 / (Fareaz[t] + 1e-20) * dt;
    case 17:
      return ((1.0 - TfsRelaxation) * K / (Fareas[t] + 1e-20) * dt +
              TfsRelaxation * (-N) * 0.001 / (Fareas[t] + 1e-20) * dt) *
             Fvec_z[t];
    default: return 0.0;
  }
}

TfsCornerWeights TfsColumnWeights(int h0, int h, double& dz) {
  TfsCornerWeights w{0.25, 0.25, 0.25, 0.25};
  if (F179First == 1) {
    double H = 0.0, U = 0.0, V = 0.0;
    for (int c = h, n = 0; c > 0 && n < NoCells; c = Ccellb[c], ++n) {
      H += Ckdist[c];
      U += Ckdist[c] * Cvelx[c];
      V += Ckdist[c] * Cvely[c];
    }
    U /= H;
    V /= H;
    const double speed2 = U * U + V * V;
    const double Fr = std::sqrt(speed2 / (H * 19.62));
    if (!Bfroude.empty() && !Ccolumn.empty()) Bfroude[Ccolumn[h0]] = Fr;
    // A column too fast for its depth rises (981, as the method has it).
    dz = std::max(dz, speed2 / 981.0 - 2.0 * H);
    const double d13x = Pointx[Cpoint3[h0]] - Pointx[Cpoint1[h0]], d13y = Pointy[Cpoint3[h0]] - Pointy[Cpoint1[h0]];
    const double d42x = Pointx[Cpoint2[h0]] - Pointx[Cpoint4[h0]], d42y = Pointy[Cpoint2[h0]] - Pointy[Cpoint4[h0]];
    const double along13 = U * d13x + V * d13y, along42 = U * d42x + V * d42y;
    double A = std::max(0.0, along13), B = std::max(0.0, along42), C = std::max(0.0, -along42),
           D = std::max(0.0, -along13);
    // A subcritical column that falls takes its water from upstream.
    if (Fr < 1.0 && dz < 0.0) {
      std::swap(A, D);
      std::swap(B, C);
    }
    const double e = F179Second == 1 ? 1.0 / (Fr + 0.0001) : 0.0;
    const double S = 1e-30 + (A + e) + (B + e) + (C + e) + (D + e);
    w = {(A + e) / S, (B + e) / S, (C + e) / S, (D + e) / S};
  }
  // An edge column keeps the share that would have gone beyond the edge.
  if (Ccells[h] <= 0) {
    w.ijm *= 2.0;
    w.imjm *= 2.0;
  }
  if (Ccelln[h] <= 0) {
    w.ij *= 2.0;
    w.imj *= 2.0;
  }
  if (Ccellw[h] <= 0) {
    w.imj += w.ij;
    w.imjm += w.ijm;
  }
  if (Ccelle[h] <= 0) {
    w.ij += w.imj;
    w.ijm += w.imjm;
  }
  return w;
}

double TfsCornerLevel(double surface, double bed, double change) {
  const double d = surface - bed;
  // The ratio to a zero depth is infinite or undefined: no change either way.
  if (d == 0.0) {
    change = 0.0;
  } else {
    if (change / d > 0.1) change = 0.1 * d;
    if (change / d < -0.1) change = -0.1 * d;
  }
  // Dry ground (bed above the surface) is not lifted to the least depth:
  // that would put water on a bank.
  if (d >= 0.0 && d + change < TfsMinDepth) return bed + TfsMinDepth;
  return surface + change;
}

void TfsColumnPass(int b) {
  GroupInflowOfCells();
  const BlockRecord& r = Blocks[b];
  const int nk = NoGridLinesK;
  const int i0 = std::max(r.IFirst - 1, 1), j0 = std::max(r.JFirst - 1, 1);
  for (int i = i0; i <= r.ILast; ++i)
    for (int j = j0; j <= r.JLast; ++j) {
      const int h0 = (int)GridZ[i][j][0];
      if (h0 < 1 || h0 > NoCells) continue;
      int h = h0;
      while (Ccellt[h] > 0 && h < NoCells) ++h;
      double dz = TfsLevelChange(h);
      const TfsCornerWeights w = TfsColumnWeights(h0, h, dz);
      const int ci[4] = {i, i, i - 1, i - 1}, cj[4] = {j, j - 1, j, j - 1};
      const double share[4] = {w.ij, w.ijm, w.imj, w.imjm};
      // The four corners are distinct points: each depth is the one before
      // this column's changes.
      for (int q = 0; q < 4; ++q) {
        double& z = GridZ[ci[q]][cj[q]][nk];
        z = TfsCornerLevel(z, GridZ[ci[q]][cj[q]][1], share[q] * dz);
      }
    }
}

}  // namespace telvo

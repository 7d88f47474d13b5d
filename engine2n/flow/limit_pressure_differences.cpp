// LimitPressureDifferences: the slope limit works in place, in cell order,
// so a cell sees the pressures that earlier cells were given.
#include "flow/limit_pressure_differences.h"

#include <algorithm>
#include <cmath>

#include "flow/cell_links.h"
#include "model/model.h"

namespace telvo {

namespace {

void LimitSlopes() {
  const double slope = MaxSlope;
  for (int c = CellFirst; c <= CellLast; ++c) {
    if (IsCellLink(Ccellt[c]) || IsCellLink(Ccellb[c])) continue;
    // An edge or corner cell: some lateral entry is not a cell.
    if (LateralCells(c) == 4) continue;
    struct Side {
      int n;
      double reach;  // distance between the two centres
      double diff;
    };
    Side sides[4] = {{Ccelle[c], 0, 0}, {Ccellw[c], 0, 0}, {Ccelln[c], 0, 0}, {Ccells[c], 0, 0}};
    for (int k = 0; k < 4; ++k) {
      Side& s = sides[k];
      if (!IsCellLink(s.n)) {
        s.diff = 1e20;
        continue;
      }
      s.diff = std::fabs(Pres[s.n] - Pres[c]);
      s.reach = k < 2 ? Cidist[c] + Cidist[s.n] : Cjdist[c] + Cjdist[s.n];
    }
    // Only a strictly nearest neighbour limits the cell.
    int best = -1;
    for (int k = 0; k < 4; ++k) {
      bool smallest = true;
      for (int m = 0; m < 4; ++m)
        if (m != k && !(sides[k].diff < sides[m].diff)) smallest = false;
      if (smallest) best = k;
    }
    if (best < 0 || !IsCellLink(sides[best].n)) continue;
    const double lim = slope * 9810 * sides[best].reach;
    const double Pn = Pres[sides[best].n];
    Pres[c] = std::min(std::max(Pres[c], Pn - lim), Pn + lim);
  }
}

double Within(double x, double L) { return std::min(std::max(x, -L), L); }

double HorizontalSpeed(int c) { return std::sqrt(Cvelx[c] * Cvelx[c] + Cvely[c] * Cvely[c]); }

void LimitTopFaces(int mode) {
  for (int f = SurfStart; f <= SurfEnd; ++f) {
    const int c1 = Fcell1[f], c2 = Fcell2[f];
    if (!IsCellLink(c1) || !IsCellLink(c2) || (Ftype1[f] != 6 && Ftype2[f] != 6)) continue;
    const double speed = 0.5 * (HorizontalSpeed(c1) + HorizontalSpeed(c2));
    double L;
    if (mode == 1) {
      L = speed * 0.1;
    } else if (mode == 2) {
      L = speed * Ckdist[c1] / Cidist[c1];
    } else {
      const double r = (Ckdist[c1] + Ckdist[c2]) / (Cidist[c1] + Cjdist[c1] + Cidist[c2] + Cjdist[c2]);
      if (!(r < 0.01)) continue;
      L = speed * r;
    }
    Cvelz[c1] = Within(Cvelz[c1], L);
    Cvelz[c2] = Within(Cvelz[c2], L);
    Fflux[f] = Within(Fflux[f], L * Fareas[f] * 1000);
  }
}

}  // namespace

void LimitPressureDifferences() {
  if (MaxSlope > 1e-20) LimitSlopes();
  if (ThinFaceFluxLimit >= 1 && ThinFaceFluxLimit <= 3) LimitTopFaces(ThinFaceFluxLimit);
}

}  // namespace telvo

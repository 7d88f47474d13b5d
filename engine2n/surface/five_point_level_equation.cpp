#include "surface/five_point_level_equation.h"

#include <algorithm>
#include <cmath>

#include "flow/cell_links.h"
#include "model/model.h"
#include "surface/corner_cells.h"
#include "surface/level_equation_ties.h"
#include "surface/surface_limiter.h"

namespace telvo {

namespace {

double TopLevel(int c) { return Czcenter[c] + Ckdist[c]; }

// The depth the water may not fall below towards an upstream neighbour:
// in supercritical flow the critical depth of the unit discharge on a
// level bed, the Strickler normal depth on a steep one (the bed angle
// serving as slope), else none.  The constants are the method's own.
double ReferenceDepth(int c, double U, double h, double Fr) {
  if (!(Fr > 1.0)) return 0.0;
  const int bed = Csurfb[c];
  const double nz = bed >= 1 && bed <= NoSurfaces ? Fvec_z[bed] : 1.0;
  if (nz > 0.9) return std::pow(U * h / std::sqrt(9.81), 0.666666673);
  if (nz < 0.9) {
    const double ks = Croughness[c];
    // Rounding may put a normal a hair below -1.
    return std::pow(U * h / (std::sqrt(std::acos(std::max(nz, -1.0))) * 26.0 / std::pow(ks, 1.0 / 6.0) + 1e-20), 0.6);
  }
  return 0.0;
}

// The row of bottom cell c.
void ColumnRow(int c) {
  double S = 0.0, Q = 0.0;
  ForCellsUp(c, [&](int x) {
    S += Ckdist[x];
    Q += (Cvelx[x] * Cvelx[x] + Cvely[x] * Cvely[x]) * Ckdist[x];
  });
  // A cell has a height; the guard only keeps a collapsed column finite.
  const double U = S > 0.0 ? std::sqrt(Q / S) : 0.0, h = 2.0 * S;
  const double Fr = h > 0.0 ? U / std::sqrt(9.81 * h) : 0.0;
  const int ct = ColumnTopCell(c);
  const double u = Cvelx[ct], v = Cvely[ct];
  const double g = 1.0 / std::sqrt(u * u + v * v + 1e-20);
  const double X = ReferenceDepth(c, U, h, Fr);
  const int side[4] = {Ccellw[c], Ccelle[c], Ccells[c], Ccelln[c]};
  double* coefficient[4] = {&Caw[c], &Cae[c], &Cas[c], &Can[c]};
  for (int k = 0; k < 4; ++k) {
    const int nb = ColumnTopCell(CellOrZero(side[k]));
    if (nb == 0) continue;
    const double dx = Cxcenter[nb] - Cxcenter[ct], dy = Cycenter[nb] - Cycenter[ct];
    const double d = std::sqrt(dx * dx + dy * dy);
    double r = NeighbourLevelDifference(nb, ct, d);
    const double x = (dx * u + dy * v) * g / d;
    if (x < 0.0) r = std::max(r, X - h);
    const double s = SurfaceLimiter(x, Fr);
    *coefficient[k] += s / d;
    Csource[c] += r * s / d;
  }
  const double weights = Caw[c] + Cae[c] + Cas[c] + Can[c];
  Cap[c] = weights + 1e-20;
  HoldWeightlessOutflowColumn(c, weights, Fr);
}

}  // namespace

double NeighbourLevelDifference(int a, int b, double d) {
  const double m = SurfaceMaxChange;
  const double t = std::min(std::max((Pres[b] - Pres[a]) / (9810.0 * d + 1e-20), -m), m);
  return TopLevel(a) - TopLevel(b) + t * d;
}

void AssembleFivePointLevelEquation() {
  ClearLevelEquation(CellFirst, CellLast, false);
  // A column on a block's first point line is visited once per active block
  // it borders: its row doubles, its solution stays.
  ForActiveBlockPoints(true, [](int i, int j, const BlockRecord&) {
    const int c = StoredBottomCell(i, j);
    if (c >= 1) ColumnRow(c);
  });
  TieReferenceColumn();
  TieGroupColumns(RefDischargeGroup, ZRef);
}

void FivePointLevelEquation() {
  AssembleFivePointLevelEquation();
  SolveLevelCorrections(4, 0, NoCells, PrintLetter == 'D' || PrintLetter == 'E');
}

}  // namespace telvo

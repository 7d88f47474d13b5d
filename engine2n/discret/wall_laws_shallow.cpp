// Shallow-water bed terms of "F 92" 1: every cell of a column whose half
// depth is below `DepthLimit2` gets bed friction, bed production of k and a
// bed value of epsilon at its own height above the bed, with the bottom
// cell's roughness and sediment factor.  (The thin-cell clearing that comes
// before the wall terms runs with them, cell by cell.)
#include <algorithm>
#include <cmath>

#include "discret/wall_law_terms.h"
#include "discret/wall_laws.h"
#include "model/model.h"

namespace telvo {

namespace {

bool ColumnEquation(int e) { return (e >= 1 && e <= 3) || e == 5 || e == 6; }

void AddColumnTerm(const WallConstants& w, int c, double d, double ks, double s0, int equation) {
  WallCell q;
  q.c = c;
  FillWallQuantities(w, q);
  const double yplus = Yplus(w, d, q.k);
  const bool smooth = WallLawSides == 3 && yplus < 11.63;
  if (equation == 5) {
    const double F0 = smooth ? yplus : std::log(30.0 * d / ks);
    AddKForm(w, q, std::max(2.5 * s0 * F0, UplusMin), d);
    return;
  }
  if (equation == 6) {
    AddFixedEpsilonForm(c, s0 * w.C75 * std::pow(q.kc, 1.5) / (Kappa * d));
    return;
  }
  // The cell's own bottom face, whose area the laminar form takes too.
  const int f = Csurfb[c];
  const double A = Fareas[f];
  double a;
  if (smooth) {
    a = 0.001 * A / d;
  } else {
    const double L = std::max(std::log(30.0 * d / ks), Kappa * UplusMin1);
    a = 31.62 * std::sqrt(w.S * q.kc) * Kappa * A / (s0 * L);
  }
  AddVelocityForm(q, equation, f, a, false);
}

}  // namespace

void WallLawsColumns(int first, int last) {
  if (WallZeroFlag != 1 || !(WallLawType == 0 || WallLawType == 11)) return;
  if (!ColumnEquation(Equation) || (TurbulenceModel == 3 && (Equation == 5 || Equation == 6))) return;
  const WallConstants w = ReadWallConstants();
  const double limit = DepthLimit2;
  for (int c0 = first; c0 <= last; ++c0) {
    if (Ccellb[c0] != 0) continue;
    double H = 0.0;
    for (int c = c0; c > 0; c = Ccellt[c]) H += Ckdist[c];
    if (!(H < limit)) continue;
    const double ks = CellRoughness(c0);
    const double s0 = SedimentFactor(c0);
    double d = 0.0;
    for (int c = c0; c > 0; c = Ccellt[c]) {
      d += Ckdist[c];
      AddColumnTerm(w, c, d, ks, s0, Equation);
      d += Ckdist[c];
    }
  }
}

}  // namespace telvo

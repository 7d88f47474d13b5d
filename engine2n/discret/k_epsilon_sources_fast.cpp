#include "discret/k_epsilon_sources_fast.h"

#include "discret/turbulence_production.h"
#include "model/model.h"

namespace telvo {

namespace {

bool HasWallFace(int c) {
  return Fwall[Csurfe[c]] == -1 || Fwall[Csurfs[c]] == -1 || Fwall[Csurfw[c]] == -1 || Fwall[Csurfn[c]] == -1 ||
         Fwall[Csurfb[c]] == -1 || Fwall[Csurft[c]] == -1;
}

bool MissesNeighbour(int c) {
  return Ccelle[c] == 0 || Ccellw[c] == 0 || Ccelln[c] == 0 || Ccells[c] == 0 || Ccellt[c] == 0 || Ccellb[c] == 0;
}

}  // namespace

void KEpsilonSourcesFast() {
  if (TurbulenceModel >= 2 && TurbulenceModel <= 7) return;
  const int first = CellFirst, last = CellLast;
  // The production substitutes the cell itself for a missing neighbour;
  // entry 0 of the half extents ends as if it had been the scratch.
  int lastMissing = 0;
  for (int c = first; c <= last; ++c) {
    if (HasWallFace(c)) continue;
    CsourceSize[3][c] = ShearProduction(c, 0);
    if (MissesNeighbour(c)) lastMissing = c;
  }
  if (lastMissing > 0) {
    Cidist[0] = Cidist[lastMissing];
    Cjdist[0] = Cjdist[lastMissing];
    Ckdist[0] = Ckdist[lastMissing];
  }
  Cvelx[0] = Cvely[0] = Cvelz[0] = 0.0;
  for (int c = first; c <= last; ++c) {
    const double V = Volume[c], k = Ckinen[c], eps = Cepsilon[c];
    const double r = eps / (k + 1e-20);
    FastVars2[3][c] = 1000.0 * V * eps / (k + 1e-20);
    // The production comes from U's eddy viscosity, which lacks the 1/1.3
    // that the epsilon equation's own viscosity carries in the other
    // drivers (there 1.44 x 1.3 restores it): here 1.44 alone is the
    // constant of the standard model.
    CsourceSize[4][c] = CsourceSize[3][c] * r * 1.44;
    FastVars2[4][c] = V * r * 1920.0;
  }
  // The epsilon source keeps the unscaled production.
  if (TurbulenceModel == 1)
    for (int c = first; c <= last; ++c) CsourceSize[3][c] *= 0.719;
}

}  // namespace telvo

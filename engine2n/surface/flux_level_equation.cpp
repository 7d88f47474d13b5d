#include "surface/flux_level_equation.h"

#include <cmath>

#include "flow/cell_links.h"
#include "model/model.h"
#include "solvers/solvers.h"
#include "surface/corner_cells.h"

namespace telvo {

namespace {

double FaceFlux(int s) { return s > 0 ? Fflux[s] : 0.0; }
double Z(int point) { return Pointz[point]; }

// One bottom cell's row of the level equation.
void ColumnRow(int c) {
  Cap[c] = TimeStep * (Csurfb[c] > 0 ? Fareas[Csurfb[c]] : 0.0);
  double qs = 0.0, qw = 0.0, qn = 0.0, qe = 0.0;
  int t = c;
  ForCellsUp(c, [&](int x) {
    qs += FaceFlux(Csurfs[x]);
    qw += FaceFlux(Csurfw[x]);
    qn += FaceFlux(Csurfn[x]);
    qe += FaceFlux(Csurfe[x]);
    t = x;
  });
  Csource[c] = 0.001 * (FaceFlux(Csurfs[t]) + FaceFlux(Csurfw[t]) - FaceFlux(Csurfn[t]) - FaceFlux(Csurfe[t]));
  // Twice the mean height of each side face of the column, from the bed
  // corners of c to the surface corners of t.
  const double hs = Z(Cpoint5[t]) + Z(Cpoint6[t]) - Z(Cpoint1[c]) - Z(Cpoint2[c]) + 1e-20;
  const double hn = Z(Cpoint7[t]) + Z(Cpoint8[t]) - Z(Cpoint3[c]) - Z(Cpoint4[c]) + 1e-20;
  const double hw = Z(Cpoint5[t]) + Z(Cpoint8[t]) - Z(Cpoint1[c]) - Z(Cpoint4[c]) + 1e-20;
  const double he = Z(Cpoint7[t]) + Z(Cpoint6[t]) - Z(Cpoint3[c]) - Z(Cpoint2[c]) + 1e-20;
  // A positive flux enters through the south and west sides and leaves
  // through the north and east sides.  An outflow side adds its magnitude
  // to the centre on every side alike: the result must not depend on which
  // way i and j run, and the centre must stay positive for the solver.
  const double as = qs / hs, an = qn / hn, aw = qw / hw, ae = qe / he;
  if (as > 0.0) Cas[c] = as;
  else Cap[c] += std::fabs(as);
  if (an < 0.0) Can[c] = -an;
  else Cap[c] += std::fabs(an);
  if (aw > 0.0) Caw[c] = aw;
  else Cap[c] += std::fabs(aw);
  if (ae < 0.0) Cae[c] = -ae;
  else Cap[c] += std::fabs(ae);
}

}  // namespace

void AssembleFluxLevelEquation() {
  for (int c = 1; c <= NoCells; ++c) {
    Csource[c] = Cas[c] = Can[c] = Cae[c] = Caw[c] = 0.0;
    // The cells above the bottom one keep a correction of practically 0.
    if (IsCellLink(Ccellb[c])) {
      Cap[c] = 1e20;
      continue;
    }
    ColumnRow(c);
  }
}

void FluxLevelEquation() {
  AssembleFluxLevelEquation();
  for (int c = 0; c <= NoCells; ++c) Cf[c] = 0.0;
  solver();
  FluxCorrectionsToCorners();
}

void FluxCorrectionsToCorners() {
  // A corner cell still missing after the completion reads slot 0.
  Cf[0] = 0.0;
  const int nk = NoGridLinesK;
  for (int i = 1; i <= NoGridLinesI; ++i)
    for (int j = 1; j <= NoGridLinesJ; ++j) {
      CornerCells cc;
      if (!CornerCellsAroundPoint(i, j, 1, CornerTop::Bottom, cc)) continue;
      const double sum = Cf[cc.cell[SW]] + Cf[cc.cell[NW]] + Cf[cc.cell[NE]] + Cf[cc.cell[SE]];
      GridZ[i][j][nk] += sum / (cc.n + 1e-20);
      GridZ[i][j][nk + 1] = GridZ[i][j][nk];
    }
}

}  // namespace telvo

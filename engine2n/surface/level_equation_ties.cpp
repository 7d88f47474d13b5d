/*
 * Shared steps of the level-correction equations: clear the system, hold chosen columns at a
 * level, solve and move the corners. Holds work by overwriting a finished row, so they belong
 * between the assembly and the solve.
 */
#include "surface/level_equation_ties.h"

#include <cmath>

#include "flow/cell_links.h"
#include "model/model.h"
#include "solvers/multigrid.h"
#include "surface/check_surface_coefficients.h"
#include "surface/corner_cells.h"
#include "surface/corner_levels.h"

namespace telvo {

void ClearLevelEquation(int first, int last, bool diagonals) {
  for (int c = first; c <= last; ++c) {
    Caw[c] = Cas[c] = Can[c] = Cae[c] = Cat[c] = Cab[c] = Csource[c] = 0.0;
    if (diagonals) Caww[c] = Cass[c] = Cann[c] = Caee[c] = 0.0;
    // The small diagonal keeps a cell that gets no row solvable; with a zero source and no
    // neighbours its correction is 0.
    Cap[c] = 1e-4;
    Cf[c] = 0.0;
  }
}

void TieColumn(int c, double level) {
  const int t = ColumnTopCell(c);
  // The huge diagonal swamps the neighbour terms: for a level of 5.0 above a column top at 4.8 the
  // source is 2e19, and 2e19 / 1e20 gives the correction 0.2.
  Csource[c] = 1e20 * (level - Czcenter[t] - Ckdist[t]);
  Cap[c] = 1e20;
}

void TieReferenceColumn() {
  if (IsCellLink(iSurfLocal)) TieColumn(ColumnBottom(iSurfLocal), ZRef);
}

void TieGroupColumns(int g, double level) {
  if (g < 1 || g > 9) return;
  const DischargeGroup& d = DischargeGroups[g];
  for (int m = 0; m < d.NoSurfaces && m < MaxGroupSurfaces; ++m) {
    const int s = d.Surfaces[m];
    const int c = Fcell1[s] != 0 ? Fcell1[s] : Fcell2[s];
    if (IsCellLink(c) && !IsCellLink(Ccellb[c])) TieColumn(c, level);
  }
}

void HoldWeightlessOutflowColumn(int c, double weights, double Fr) {
  if (weights != 0.0 || !(Fr < 1.0)) return;
  const int E = Ccelle[c], W = Ccellw[c], N = Ccelln[c], S = Ccells[c];
  if (!IsCellLink(E) && !IsCellLink(W) && !IsCellLink(N) && !IsCellLink(S)) return;
  const int t = ColumnTopCell(c);
  const double u = Cvelx[t], v = Cvely[t];
  if (u == 0.0 && v == 0.0) return;
  // The larger velocity component picks the side: u = 0.3, v = -0.5 looks at S. Equal sizes go to
  // E or W.
  const int next = std::fabs(u) >= std::fabs(v) ? (u > 0.0 ? E : W) : (v > 0.0 ? N : S);
  if (!IsCellLink(next)) TieColumn(c, ZRef);
}

void ReferencePointCopyAtZRef() {
  if (iPres >= 0 && jPres >= 0 && iPres < GridZ.dim(0) && jPres < GridZ.dim(1))
    GridZ[iPres][jPres][NoGridLinesK + 1] = ZRef;
}

void SolveLevelCorrections(int width, int first, int last, bool check) {
  for (int c = first; c <= last; ++c) Cf[c] = 0.0;
  SolveLevelEquation(width);
  if (check) CheckSurfaceCoefficients();
  // A corner cell still missing after the completion reads slot 0.
  Cf[0] = 0.0;
  CornerLevelsFromCorrections();
}

}  // namespace telvo

#include "surface/level_equation_ties.h"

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
    Cap[c] = 1e-4;
    Cf[c] = 0.0;
  }
}

void TieColumn(int c, double level) {
  const int t = ColumnTopCell(c);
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

/*
 * Spreads each inflow group's discharge over its faces by area times the logarithm of the height
 * above the bed. One pass sums these weights, a second scales them into mass fluxes and hands each
 * to AddInflowFace. Both passes need the same face order and bed, or the fluxes would not add up
 * to the discharge.
 */
#include "discret/log_inflow.h"

#include <algorithm>
#include <cmath>

#include "discret/inflow_terms.h"
#include "model/boogie.h"
#include "model/inflow_roughness.h"
#include "model/model.h"

namespace telvo {

namespace {

// The bed under a face of the group: the lowest one, or with "F 202" 2 the
// bed of the column met last; the faces run from the end of the list, so a
// column's bottom cell comes before the cells above it.
void FollowColumnBed(int P, double& zb) {
  if (LogInflowMode == 2 && Ccellb[P] == 0) zb = Czcenter[P] - Ckdist[P];
}

void LogGroup(int g, double q, double ks) {
  const DischargeGroup& d = DischargeGroups[g];
  // Stays this high when no cell of the group is a column's bottom; the factors of cells below it
  // then all sit at the floor and the flux is uniform.
  double zb = 100000.0;
  for (int n = d.NoSurfaces - 1; n >= 0; --n) {
    const int P = GroupFaceCell(d.Surfaces[n]);
    if (P && Ccellb[P] == 0) zb = std::min(zb, Czcenter[P] - Ckdist[P]);
  }
  double sum = 0.0;
  for (int n = d.NoSurfaces - 1; n >= 0; --n) {
    const int f = d.Surfaces[n], P = GroupFaceCell(f);
    if (!P) continue;
    FollowColumnBed(P, zb);
    sum += Fareas[f] * LogInflowFactor(Czcenter[P], zb, ks);
  }
  // The small term avoids a division by zero when no face has a usable cell.
  const double c = q / (sum + 1e-30);
  double m = 0.0, u = 0.0, area = 0.0;
  int last = 0;
  for (int n = d.NoSurfaces - 1; n >= 0; --n) {
    const int f = d.Surfaces[n], P = GroupFaceCell(f);
    if (!P) continue;
    FollowColumnBed(P, zb);
    m = c * LogInflowFactor(Czcenter[P], zb, ks);
    u = 0.001 * m;
    AddInflowFace(g, f, P, m, u, d.InflowK, d.InflowEpsilon);
    area = Fareas[f];
    last = P;
  }
  if (Iter == 1 && PrintLetter == 'R' && last) {
    BoogiePrintf("Boundary condition, logarithmic inflow. uplus = %lf\n", m);
    BoogiePrintf("levbed = %lf, k = %d, Vel = %lf, Area = %lf\n", zb, -1, u, area);
    BoogiePrintf("source = %lf, Equation = %d\n", Csource[last], Equation);
  }
}

}  // namespace

double LogInflowKs() { return InflowProfileRoughness(LogInflowRoughness, Roughness, Strickler); }

double LogInflowFactor(double z, double zb, double ks) {
  const double arg = 30.0 * (z - zb) / ks;
  // The negated test also catches NaN, as from 0/0.
  if (!(arg > 0.0)) return 1e-7;
  // With z - zb = 0.5 and ks = 0.15 the argument is 100 and the factor about 4.6; arguments up to
  // 1 give the floor.
  return std::max(1e-7, std::log(arg));
}

void LogInflowTreatment(const double* q, int skip) {
  const double ks = LogInflowKs();
  for (int g = 1; g <= 9; ++g) {
    if (g == skip || DischargeGroups[g].NoSurfaces <= 0) continue;
    switch (RoleOf(g, q[g])) {
      case GroupRole::Outflow:
        MarkOutflowGroup(g);
        break;
      case GroupRole::Inflow:
        LogGroup(g, q[g], ks);
        break;
      case GroupRole::None:
        break;
    }
  }
}

}  // namespace telvo

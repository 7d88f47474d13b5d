#include "wq/constituent_sources.h"

#include <cmath>

#include "discret/group_discharge.h"
#include "discret/inflow_terms.h"
#include "files/timei.h"
#include "model/model.h"
#include "wq/bed_exchange.h"
#include "wq/local_kinetics.h"
#include "wq/vertical_transfer.h"
#include "wq/water_quality_processes.h"
#include "wq/wq_terms.h"

namespace telvo {

namespace {

bool SourceCell(int c) { return c >= 1 && c <= NoCells; }

// The "M" data set that gives group g a load of constituent F, -1 for none.
int MDataSet(int g, int F) { return NoM > 0 ? MIndex[g][F] : -1; }

// The load value of the "M" data set m for (g, F): its constant without
// `timei` rows, else its column of the rows.  The rows hold the first 20
// data sets only: a later one keeps its constant.
double MLoad(int g, int F, int m) {
  if (NoTimeiRows == 0 || m >= 20 || TimeiSedGroups.empty() || m >= TimeiSedGroups.dim(1)) return MValue[g][F];
  return TimeiInterpolate(stime, TimeiSedGroups, m);
}

// An upwind inflow of concentration C through every face of group g, each
// with its share of the group's discharge.
void LoadGroup(int g, double C) {
  const DischargeGroup& d = DischargeGroups[g];
  const double Q = CurrentGroupDischarge(g);
  // A group that the discharge rule makes an outflow group brings nothing.
  if (RoleOf(g, Q) != GroupRole::Inflow) return;
  const double L = Q / (d.Area + 1e-30);
  for (int n = 0; n < d.NoSurfaces && n < MaxGroupSurfaces; ++n) {
    const int s = d.Surfaces[n], c = GroupFaceCell(s);
    if (!c) continue;
    Cap[c] += L * Fareas[s];
    Csource[c] += L * C * Fareas[s];
  }
}

bool InflowGroup(int g) { return DischargeGroups[g].NoSurfaces > 0 && DischargeGroups[g].Inflow == 1; }

// Codes of the last pass, each with its own record loop.
constexpr ProcessStep LastPassOrder[] = {
    {2030, BedResuspension},    {1060, SurfaceHeatExchange}, {123, LimitedVerticalTransfer},
    {1102, SurfaceExchangeEddy}, {122, ExponentialReaction},  {11, VerticalVelocityTransfer},
    {2149, BedExchangeWithState},
};

}  // namespace

void SurfaceSourceReleases(int F) {
  // A release is a one-off in the first step of a transient run; a steady run
  // has no step to release it in.
  if (!(TimeStep > 1e-8) || !(std::fabs(stime - TimeStep) < 0.001)) return;
  for (const SurfSource& r : SurfSources) {
    if (r.NoCells <= 0 || r.Component != F) continue;
    const int n = r.NoCells < MaxSurfSourceCells ? r.NoCells : MaxSurfSourceCells;
    double A = 0.0;
    for (int k = 1; k <= n; ++k)
      if (SourceCell(r.Cells[k])) A += TopArea(r.Cells[k]);
    for (int k = 1; k <= n; ++k) {
      const int c = r.Cells[k];
      if (SourceCell(c)) Csource[c] += r.Discharge / (A * TimeStep + 1e-30) * TopArea(c);
    }
  }
}

void InflowGroupLoads(int F) {
  // The group's own concentration, unless an "M" data set gives the load:
  // the group's water then enters once, with the "M" value.
  for (int g = 1; g <= 9; ++g)
    if (InflowGroup(g) && DischargeGroups[g].Component == F && MDataSet(g, F) < 0)
      LoadGroup(g, DischargeGroups[g].Concentration);
  for (int g = 1; g <= 9; ++g)
    if (InflowGroup(g) && MDataSet(g, F) >= 0) LoadGroup(g, MLoad(g, F, MDataSet(g, F)));
}

void ConstituentSources() {
  const int F = WqConstituent();
  if (F < 0 || F >= NoWq || Cwq.empty() || F >= Cwq.dim(0)) return;
  SurfaceSourceReleases(F);
  InflowGroupLoads(F);
  LocalProcesses(LocalPass::Surface, F);
  LocalProcesses(LocalPass::Bed, F);
  LocalProcesses(LocalPass::Volume, F);
  WaterQualityProcesses();
  RunInOrder(LastPassOrder, F);
}

}  // namespace telvo

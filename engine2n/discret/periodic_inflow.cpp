#include "discret/periodic_inflow.h"

#include <algorithm>
#include <cmath>

#include "discret/inflow_terms.h"
#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

namespace {

// A counter is a multiple of n when the remainder is below 0.001.
bool MultipleOf(int counter, int n) { return n != 0 && std::fabs(std::fmod((double)counter, (double)n)) < 0.001; }

int ProfileLevel(int level) { return std::clamp(level, 0, InflowProfileSize - 1); }

// Adds the values of the column whose bottom cell is b at its levels.
void AddColumn(int b, int top) {
  // The cells of a column are numbered from the bottom up.
  int t = b;
  while (Ccellt[t] > 0 && t + 1 < MaxCeller) ++t;
  int cells = 0;
  for (int c = t; c > 0 && cells < MaxCeller; c = Ccellb[c]) ++cells;
  int level = cells;
  for (int c = t; c > 0 && level >= 1; c = Ccellb[c], --level) {
    if (level > top) continue;
    InflowProfileU[level] += Cvelx[c];
    InflowProfileK[level] += Ckinen[c];
    InflowProfileEps[level] += Cepsilon[c];
  }
}

}  // namespace

namespace {

bool SampledFlow() {
  const int top = ProfileLevel(NoGridLinesK + 1);
  for (int l = 1; l <= top; ++l)
    if (InflowProfileU[l] != 0.0) return true;
  return false;
}

}  // namespace

bool InflowProfilesDue() {
  return CyclicInflow > 0 && CyclicFlag == 0 && Equation == 1 &&
         (Iter < 2 || MultipleOf(Iter, CyclicInflow) || !SampledFlow());
}

bool PeriodicProfilesStand() { return CyclicFlag == 1 || ((Iter > 1 || ResultRead == 1) && SampledFlow()); }

void RecomputeInflowProfiles() {
  const int nk = NoGridLinesK;
  const int top = ProfileLevel(nk + 1);
  for (int l = 0; l <= std::min(nk, top); ++l) InflowProfileU[l] = InflowProfileK[l] = InflowProfileEps[l] = 0.0;
  const BlockRecord& r = Blocks[1];
  const int i = r.ILast;
  if (i >= 0 && i < GridZ.dim(0))
    for (int j = std::max(r.JFirst, 0); j <= r.JLast && j < GridZ.dim(1); ++j) {
      const int b = (int)GridZ[i][j][0];
      if (b > 0 && b < MaxCeller) AddColumn(b, top);
    }
  BoogiePrintf("Cyclic values, stime = %lf\n", stime);
  const double columns = std::max(1, r.JLast - r.JFirst + 1);
  for (int l = 1; l <= top; ++l) {
    InflowProfileU[l] /= columns;
    InflowProfileK[l] /= columns;
    InflowProfileEps[l] /= columns;
    BoogiePrintf("U, K, E (%d) = %lf %lf %lf\n", l, InflowProfileU[l], InflowProfileK[l], InflowProfileEps[l]);
  }
}

void PeriodicInflowTreatment() {
  for (int g = 1; g <= 9; ++g) {
    const DischargeGroup& d = DischargeGroups[g];
    if (d.NoSurfaces <= 0) continue;
    // The record's discharge, not the time series; a negative one makes an
    // outflow group as in the other treatments.
    const GroupRole role = RoleOf(g, d.Discharge);
    if (role == GroupRole::Outflow) MarkOutflowGroup(g);
    if (role != GroupRole::Inflow) continue;
    const double m = d.Discharge / (d.Area + 1e-30);
    for (int n = 0; n < d.NoSurfaces; ++n) {
      const int f = d.Surfaces[n], P = GroupFaceCell(f);
      if (!P) continue;
      const int L = ProfileLevel(d.SurfaceLevel[n]);
      AddInflowFace(g, f, P, m, InflowProfileU[L], InflowProfileK[L], InflowProfileEps[L], VMomentum::NotCarried);
    }
  }
}

}  // namespace telvo

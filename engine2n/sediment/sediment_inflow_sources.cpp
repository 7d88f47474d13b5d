#include "sediment/sediment_inflow_sources.h"

#include <algorithm>

#include "discret/inflow_terms.h"
#include "discret/log_inflow.h"
#include "files/timei.h"
#include "model/model.h"
#include "sediment/group_water.h"

namespace telvo {

namespace {

// Where one size's inflow goes.
// GroupFaceCell keeps c within the cell list.
struct Target {
  double* cap;
  double* source;
  int size;
  bool discharge;  // the water inflow of the bed columns is added in this call
};

// Cg of group g for size k: the "M" value without sediment columns in
// `timei`; with them the interpolated column of g among the inflow groups
// with faces, as the reader stored them.  An outflow group has no column
// there: on the flood it brings clear water.
double GroupConcentration(int g, int k) {
  if (TimeiSedFlag == 0) return NoM > 0 && k < 20 ? MValue[g][k] : 0.0;
  const DischargeGroup& d = DischargeGroups[g];
  if (d.Inflow != 1 || d.NoSurfaces <= 0) return 0.0;
  int before = 0;
  for (int h = 1; h < g; ++h)
    if (DischargeGroups[h].Inflow == 1 && DischargeGroups[h].NoSurfaces > 0) ++before;
  const int column = before * NoSizes + k;
  if (TimeiSedGroups.empty() || column >= TimeiSedGroups.dim(1)) return 0.0;
  return TimeiInterpolate(stime, TimeiSedGroups, column);
}

void AddFace(const Target& t, int c, double m, double Cg) {
  t.cap[c] += m;
  t.source[c] += m * Cg;
  if (t.discharge && Ccellb[c] == 0 && !Ccolumn.empty() && !Bdischarge.empty()) {
    const int b = Ccolumn[c];
    if (b > 0 && b < Bdischarge.size()) Bdischarge[b] += m;
  }
  const double mass = m * TimeStep * Cg * SedimentDensity;
  InflowMass += mass;
  SizeInflowMass[t.size] += mass;
}

// Every face by its area.
void PlainGroup(const Target& t, int g, double Q, double Cg) {
  const DischargeGroup& d = DischargeGroups[g];
  const double q = Q / (d.Area + 1e-30);
  ForGroupFaces(d, [&](int s, int c) { AddFace(t, c, Fareas[s] * q, Cg); });
}

// A flooding outflow group: the water W = -Q comes in through the faces as
// the flow's mass sources bring it in, by the shares of the group's outflow
// rule.
void FloodingGroup(const Target& t, int g, double W, double Cg) {
  const DischargeGroup& d = DischargeGroups[g];
  const GroupShares w = GroupWaterShares(d, W);
  ForGroupFaces(d, [&](int s, int c) { AddFace(t, c, FaceShare(w, s, c), Cg); });
}

// ks not above 0 has no logarithm: every face then weighs 1, the plain
// distribution.
double LogWeight(double z, double zb, double ks) { return ks > 0.0 ? LogInflowFactor(z, zb, ks) : 1.0; }

// With "F 202" 2 the bed follows the bottom cell of each column met.
void FollowBed(int c, double& zb) {
  if (LogInflowMode == 2 && Ccellb[c] == 0) zb = Czcenter[c] - Ckdist[c];
}

// Every face by its area times the logarithm of its height above the bed,
// the faces walked from the last to the first.
void LogGroup(const Target& t, int g, double Q, double Cg, double ks) {
  const DischargeGroup& d = DischargeGroups[g];
  double lowest = 100000.0;
  for (int n = d.NoSurfaces - 1; n >= 0; --n) {
    const int c = GroupFaceCell(d.Surfaces[n]);
    if (c && Ccellb[c] == 0) lowest = std::min(lowest, Czcenter[c] - Ckdist[c]);
  }
  // Both walks start from the same bed, so the shares add up to Q.
  double zb = lowest, S = 0.0;
  for (int n = d.NoSurfaces - 1; n >= 0; --n) {
    const int s = d.Surfaces[n], c = GroupFaceCell(s);
    if (!c) continue;
    FollowBed(c, zb);
    S += LogWeight(Czcenter[c], zb, ks) * Fareas[s];
  }
  const double qa = Q / (S + 1e-30);
  zb = lowest;
  for (int n = d.NoSurfaces - 1; n >= 0; --n) {
    const int s = d.Surfaces[n], c = GroupFaceCell(s);
    if (!c) continue;
    FollowBed(c, zb);
    AddFace(t, c, Fareas[s] * qa * LogWeight(Czcenter[c], zb, ks), Cg);
  }
}

enum class Spread { Plain, Logarithmic };

void AddInflowGroups(const Target& t, Spread spread) {
  for (int g = 1; g <= 9; ++g) {
    if (DischargeGroups[g].NoSurfaces <= 0) continue;
    const double Q = SedimentGroupDischarge(g);
    // A group that takes water out, or none, brings no sediment.
    if (SedimentGroupWater(g, Q) != GroupWater::In) continue;
    const double Cg = GroupConcentration(g, t.size);
    if (DischargeGroups[g].Inflow != 1) {
      FloodingGroup(t, g, -Q, Cg);
      continue;
    }
    switch (spread) {
      case Spread::Plain: PlainGroup(t, g, Q, Cg); break;
      case Spread::Logarithmic: LogGroup(t, g, Q, Cg, LogInflowRoughness); break;
    }
  }
}

}  // namespace

void SedimentInflowSources(int k) {
  if (SedimentMode <= 0) return;
  if (CapSize.empty() || CsourceSize.empty() || k < 1 || k > NoSizes || k >= BalanceSizes) return;
  if (k >= CapSize.dim(0) || k >= CsourceSize.dim(0)) return;
  AddInflowGroups(Target{CapSize[k].data(), CsourceSize[k].data(), k, k == 1}, Spread::Plain);
}

void SedimentInflowSourcesOneSize() {
  AddInflowGroups(Target{Cap.data(), Csource.data(), 1, true},
                  LogInflowMode > 0 ? Spread::Logarithmic : Spread::Plain);
}

}  // namespace telvo

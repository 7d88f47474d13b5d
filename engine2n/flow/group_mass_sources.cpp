// The rules of the groups' mass sources.  A face's cell is `Fcell1`, else
// `Fcell2`; a face list read from a file is bounded by its table and by the
// cell list (a face or cell outside them takes no share).
#include "flow/group_mass_sources.h"

#include <algorithm>
#include <cmath>

#include "discret/inflow_terms.h"
#include "discret/log_inflow.h"
#include "discret/periodic_inflow.h"
#include "flow/cell_links.h"
#include "model/model.h"

namespace telvo {

namespace {

bool InflowGroup(const DischargeGroup& d) { return d.Inflow == 1; }

int FaceCount(const DischargeGroup& d) { return std::clamp(d.NoSurfaces, 0, MaxGroupSurfaces); }

bool StageSurface() { return SurfaceAlgorithm == 1 || (SurfaceAlgorithm >= 15 && SurfaceAlgorithm <= 17); }

// Calls fn(face, cell, entry) for every face of group d whose cell exists.
template <typename Fn>
void ForGroupFaces(const DischargeGroup& d, Fn fn) {
  const int n = FaceCount(d);
  for (int e = 0; e < n; ++e) {
    const int s = d.Surfaces[e];
    if (const int c = GroupFaceCell(s)) fn(s, c, e);
  }
}

// A: what flows out through each face with the face cell's velocity.
void FreeOutflow(const DischargeGroup& d) {
  ForGroupFaces(d, [](int s, int c, int) {
    const double q = -Fsign[s] * (Cvelx[c] * Fvec_x[s] + Cvely[c] * Fvec_y[s]) * Fareas[s] * 1000;
    Csource[c] += -std::max(0.0, q);
  });
}

// B: a stage relation between the discharge and the depth over the section.
void StageOutflow(const DischargeGroup& d) {
  double At = 1e-20;
  int cf = 0, cl = 0;
  ForGroupFaces(d, [&](int s, int c, int) {
    At += Fareas[s];
    if (!cf) cf = c;
    cl = c;
  });
  if (!cf) return;
  const double dx = Cxcenter[cf] - Cxcenter[cl], dy = Cycenter[cf] - Cycenter[cl];
  const double W = std::sqrt(dx * dx + dy * dy) + 1e-20 + Cjdist[cf] + Cjdist[cl];
  const double D = d.Discharge;
  const double X = std::sqrt(9.81 * At / W) * 1000 / D;
  // 1.316 and 0.74 are the fourth roots of 3 and 0.3.
  const double Qs = X > 3 ? 1.316 * D : X < 0.3 ? 0.74 * D : D * std::pow(X, 0.25);
  ForGroupFaces(d, [&](int s, int c, int) { Csource[c] -= Fareas[s] * Qs / At; });
}

// C: u = ln(30 (z - zb) / ks), zb the group's lowest bed ("F 202" 1) or the
// bed of the column the walk is in (2).  Both walks start from the same zb,
// so they see the same profile.
void Logarithmic(const DischargeGroup& d, double q) {
  const double ks = LogInflowKs();
  const int n = FaceCount(d);
  double zb0 = 100000.0;
  for (int e = n - 1; e >= 0; --e) {
    const int c = GroupFaceCell(d.Surfaces[e]);
    if (c && !IsCellLink(Ccellb[c])) zb0 = std::min(zb0, Czcenter[c] - Ckdist[c]);
  }
  auto walk = [&](auto fn) {
    double zb = zb0;
    for (int e = n - 1; e >= 0; --e) {
      const int s = d.Surfaces[e], c = GroupFaceCell(s);
      if (!c) continue;
      if (LogInflowMode == 2 && !IsCellLink(Ccellb[c])) zb = Czcenter[c] - Ckdist[c];
      fn(s, c, LogInflowFactor(Czcenter[c], zb, ks));
    }
  };
  double sum = 0.0;
  walk([&](int s, int, double u) { sum += u * Fareas[s]; });
  const double f = q / (sum + 1e-30);
  walk([&](int s, int c, double u) { Csource[c] += u * Fareas[s] * f; });
}

double ProfileAt(int level) { return level >= 0 && level < InflowProfileSize ? InflowProfileU[level] : 0.0; }

// D: the periodic profile by level; the record's discharge, as the momentum
// side takes it.
void Periodic(const DischargeGroup& d) {
  double sum = 0.0;
  ForGroupFaces(d, [&](int s, int, int e) { sum += ProfileAt(d.SurfaceLevel[e]) * Fareas[s]; });
  const double f = d.Discharge / (sum + 1e-30);
  ForGroupFaces(d, [&](int s, int c, int e) { Csource[c] += ProfileAt(d.SurfaceLevel[e]) * Fareas[s] * f; });
}

// E: the faces run column by column from the top; each top cell moves to
// the next row of the table.  A row the table does not hold ends the walk.
template <typename Fn>
void InflowFileWalk(const DischargeGroup& d, Fn fn) {
  const int n = FaceCount(d);
  int m = 1;
  for (int e = 0; e < n; ++e) {
    const int s = d.Surfaces[e], c = GroupFaceCell(s);
    if (!c) continue;
    if (!IsCellLink(Ccellt[c])) ++m;
    if (m > NoInflowI || m >= InflowPointsI) break;
    const int k = d.SurfaceLevel[e] + 1;
    if (k <= InflowMaxK && k >= 0 && k < InflowLevelsK) fn(c, Fareax[s] * InflowU[m][k] + Fareay[s] * InflowV[m][k]);
  }
}

void InflowFile(const DischargeGroup& d) {
  double sum = 0.0;
  InflowFileWalk(d, [&](int, double v) { sum += v; });
  const double f = d.Discharge / (sum + 1e-30);
  InflowFileWalk(d, [&](int c, double v) { Csource[c] += v * f; });
}

// F: shares by area, added for an inflow group and taken for an outflow.
void ByArea(const DischargeGroup& d, double q, int (*cellOf)(int)) {
  double sum = 0.0;
  ForGroupFaces(d, [&](int s, int, int) { sum += Fareas[s]; });
  const double sign = InflowGroup(d) ? 1.0 : -1.0;
  const double f = q / (sum + 1e-30);
  ForGroupFaces(d, [&](int s, int c, int) {
    if (const int t = cellOf(c)) Csource[t] += sign * Fareas[s] * f;
  });
}

int SameCell(int c) { return c; }

// G: W of the outflow by outgoing momentum, 1 - W by area.
void ZeroGradientOutflow(const DischargeGroup& d, double q) {
  auto out = [](int s, int c) {
    return std::max(0.0, -Fsign[s] * (Cvelx[c] * Fareax[s] + Cvely[c] * Fareay[s] + 1e-20));
  };
  double sum = 0.0;
  ForGroupFaces(d, [&](int s, int c, int) { sum += out(s, c); });
  const double W = OutflowWeight;
  const double f1 = q / (sum + 1e-40), f2 = q / (d.Area + 1e-30);
  ForGroupFaces(d, [&](int s, int c, int) { Csource[c] -= W * out(s, c) * f1 + (1 - W) * f2 * Fareas[s]; });
}

// The cell of the current level that a first-level cell lies in.
int CurrentLevelCell(int c) {
  for (int k = 1; k < CurrentLevel && IsCellLink(c); ++k) {
    c = Cchildren[c][0];
    if (c > NoCells) return 0;
  }
  return CellOrZero(c);
}

// The zero-gradient rule of a coarser level, with the current-level cells'
// velocities in both the sum and the shares, so the group takes exactly q.
void CoarseZeroGradient(const DischargeGroup& d, double q) {
  auto out = [](int s, int c) { return std::max(0.0, -Fsign[s] * (Cvelx[c] * Fvec_x[s] + Cvely[c] * Fvec_y[s])); };
  double sum = 0.0;
  ForGroupFaces(d, [&](int s, int c, int) {
    if (const int t = CurrentLevelCell(c)) sum += out(s, t) * Fareas[s];
  });
  const double f = q / (sum + 1e-20);
  ForGroupFaces(d, [&](int s, int c, int) {
    if (const int t = CurrentLevelCell(c)) Csource[t] -= out(s, t) * f * Fareas[s];
  });
}

}  // namespace

GroupMassRule ChooseGroupMassRule(int g, double q) {
  const DischargeGroup& d = DischargeGroups[g];
  const bool in = InflowGroup(d);
  if (!in && StageSurface() && F180Mode == 3) return GroupMassRule::FreeOutflow;
  if (!in && StageSurface() && F180Mode == 1) return GroupMassRule::StageOutflow;
  if (in && LogInflowMode > 0 && q > 0) return GroupMassRule::Logarithmic;
  if (in && CyclicInflow > 1 && PeriodicProfilesStand()) return GroupMassRule::Periodic;
  if (g == 1 && in && NoInflowI > 0) return GroupMassRule::InflowFile;
  if (d.ZeroGradient == 0 || in) return GroupMassRule::ByArea;
  if (d.ZeroGradient == 1) return GroupMassRule::ZeroGradient;
  return GroupMassRule::None;
}

void AddGroupMassSources(const double* q) {
  for (int g = 1; g <= 9; ++g) {
    const DischargeGroup& d = DischargeGroups[g];
    if (FaceCount(d) <= 0) continue;
    switch (ChooseGroupMassRule(g, q[g])) {
      case GroupMassRule::FreeOutflow: FreeOutflow(d); break;
      case GroupMassRule::StageOutflow: StageOutflow(d); break;
      case GroupMassRule::Logarithmic: Logarithmic(d, q[g]); break;
      case GroupMassRule::Periodic: Periodic(d); break;
      case GroupMassRule::InflowFile: InflowFile(d); break;
      case GroupMassRule::ByArea: ByArea(d, q[g], SameCell); break;
      case GroupMassRule::ZeroGradient: ZeroGradientOutflow(d, q[g]); break;
      case GroupMassRule::None: break;
    }
  }
}

void AddCoarseGroupMassSources(const double* q) {
  if (Cchildren.empty()) return;
  for (int g = 1; g <= 9; ++g) {
    const DischargeGroup& d = DischargeGroups[g];
    if (FaceCount(d) <= 0) continue;
    if (d.ZeroGradient == 0 || InflowGroup(d))
      ByArea(d, q[g], CurrentLevelCell);
    else if (d.ZeroGradient == 1)
      CoarseZeroGradient(d, q[g]);
  }
}

bool GroupMassTotals(const double* q, double& in, double& out) {
  in = out = 0.0;
  for (int g = 1; g <= 9; ++g) {
    const DischargeGroup& d = DischargeGroups[g];
    if (FaceCount(d) <= 0) continue;
    double v = 0.0;
    switch (ChooseGroupMassRule(g, q[g])) {
      case GroupMassRule::FreeOutflow:
      case GroupMassRule::StageOutflow: return false;
      case GroupMassRule::Logarithmic: v = q[g]; break;
      case GroupMassRule::Periodic:
      case GroupMassRule::InflowFile: v = d.Discharge; break;
      case GroupMassRule::ByArea: v = InflowGroup(d) ? q[g] : -q[g]; break;
      case GroupMassRule::ZeroGradient: v = -q[g]; break;
      case GroupMassRule::None: break;
    }
    if (v > 0.0)
      in += v;
    else
      out -= v;
  }
  return true;
}

}  // namespace telvo

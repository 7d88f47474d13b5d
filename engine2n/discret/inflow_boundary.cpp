#include "discret/inflow_boundary.h"

#include "discret/group_discharge.h"
#include "discret/inflow_terms.h"
#include "discret/log_inflow.h"
#include "discret/periodic_inflow.h"
#include "model/model.h"

namespace telvo {

namespace {

// The coarser cell of level CurrentLevel that contains cell P, 0 when the
// level links do not reach it.
int CoarseCell(int P) {
  if (Cchildren.empty()) return 0;
  for (int l = 1; l < CurrentLevel && P > 0; ++l) {
    const int parent = Cchildren[P][0];
    P = parent >= 1 && parent < Cchildren.dim(0) && parent <= NoCells ? parent : 0;
  }
  return P;
}

// Spreads q by area over the group's faces; `coarse` moves each face's
// terms to the cell of the current grid level.
void SpreadByArea(int g, double q, bool coarse) {
  const DischargeGroup& d = DischargeGroups[g];
  const double m = q / (d.Area + 1e-30);
  for (int n = 0; n < d.NoSurfaces; ++n) {
    const int f = d.Surfaces[n];
    int P = GroupFaceCell(f);
    if (coarse) P = CoarseCell(P);
    if (P) AddInflowFace(g, f, P, m, 0.001 * m, d.InflowK, d.InflowEpsilon);
  }
}

void AreaTreatment(const double* q, bool coarse) {
  for (int g = 1; g <= 9; ++g) {
    const DischargeGroup& d = DischargeGroups[g];
    if (d.NoSurfaces <= 0) continue;
    switch (RoleOf(g, q[g])) {
      case GroupRole::Outflow:
        if (!coarse) {
          MarkOutflowGroup(g);
          break;
        }
        for (int n = 0; n < d.NoSurfaces; ++n) {
          const int P = CoarseCell(GroupFaceCell(d.Surfaces[n]));
          if (P) CdischargeGroup[P] = -g;
        }
        break;
      case GroupRole::Inflow:
        SpreadByArea(g, q[g], coarse);
        break;
      case GroupRole::None:
        break;
    }
  }
}

// Group 1's faces from the table: the column counter rises at each top cell
// (the list runs down each column from its top), the level is the face's
// level + 1; columns beyond the table are left out, levels above it get the
// mass flow only.
void TableGroup1() {
  const DischargeGroup& d = DischargeGroups[1];
  // The record's discharge: the time series only decides whether water enters.
  const double m = d.Discharge / (d.Area + 1e-30);
  int column = 1;
  for (int n = 0; n < d.NoSurfaces; ++n) {
    const int f = d.Surfaces[n], P = GroupFaceCell(f);
    if (!P) continue;
    const int l = d.SurfaceLevel[n] + 1;
    if (Ccellt[P] == 0) ++column;
    if (column > NoInflowI) return;
    const double A = Fareas[f];
    Cap[P] += A * m;
    CdischargeGroup[P] = 1;
    if (l < 0 || l > InflowMaxK) continue;
    const double s = Fsign[f];
    switch (Equation) {
      case 1:
        Csource[P] += InflowU[column][l] * m * Fareax[f] * s;
        break;
      case 2:
        Csource[P] += InflowV[column][l] * m * Fareay[f] * s;
        break;
      case 5:
        Csource[P] += InflowK[column][l] * m * A;
        break;
      case 6:
        Csource[P] += InflowEps[column][l] * m * A;
        break;
      default:
        break;
    }
  }
}

}  // namespace

void UniformInflowTreatment(const double* q) { AreaTreatment(q, false); }

void CoarseLevelInflowTreatment(const double* q) { AreaTreatment(q, true); }

bool TableInflowTreatment(const double* q) {
  bool treated = false;
  for (int g = 1; g <= 9; ++g) {
    if (DischargeGroups[g].NoSurfaces <= 0) continue;
    const GroupRole role = RoleOf(g, q[g]);
    if (role == GroupRole::Outflow) MarkOutflowGroup(g);
    if (g == 1 && role == GroupRole::Inflow) {
      TableGroup1();
      treated = true;
    }
  }
  return treated;
}

InflowTreatment ChooseInflowTreatment() {
  // Periodic profiles replace every other treatment once they stand: from
  // the file, or sampled with flow in them after a read result or from the
  // third iteration on.
  if (CyclicInflow > 0 && CurrentLevel <= 1 && PeriodicProfilesStand()) return InflowTreatment::Periodic;
  // The table serves group 1 only; the other groups then take the coarse or
  // logarithmic form.
  if (NoInflowI > 0) {
    if (CurrentLevel > 1) return InflowTreatment::TableThenCoarse;
    if (LogInflowMode > 0 && CyclicInflow == 0) return InflowTreatment::TableThenLog;
    return InflowTreatment::Table;
  }
  if (CurrentLevel > 1) return InflowTreatment::Coarse;
  // A logarithmic profile waiting for periodic profiles gets no inflow.
  if (LogInflowMode > 0) return CyclicInflow == 0 ? InflowTreatment::Log : InflowTreatment::None;
  // Here periodic profiles, if asked for, do not stand yet.
  return InflowTreatment::Uniform;
}

void SetInflowBoundary() {
  double q[10] = {};
  for (int g = 1; g <= 9; ++g) q[g] = CurrentGroupDischarge(g);
  for (int c = 1; c <= NoCells; ++c) CdischargeGroup[c] = 0;
  if (InflowProfilesDue()) RecomputeInflowProfiles();
  switch (ChooseInflowTreatment()) {
    case InflowTreatment::Periodic:
      PeriodicInflowTreatment();
      return;
    case InflowTreatment::TableThenCoarse:
      TableInflowTreatment(q);
      CoarseLevelInflowTreatment(q);
      return;
    case InflowTreatment::TableThenLog:
      // Group 1 is not treated a second time.
      LogInflowTreatment(q, TableInflowTreatment(q) ? 1 : 0);
      return;
    case InflowTreatment::Table:
      TableInflowTreatment(q);
      return;
    case InflowTreatment::Coarse:
      CoarseLevelInflowTreatment(q);
      return;
    case InflowTreatment::Log:
      LogInflowTreatment(q, 0);
      return;
    case InflowTreatment::Uniform:
      UniformInflowTreatment(q);
      return;
    case InflowTreatment::None:
      return;
  }
}

}  // namespace telvo

// pressure_fluxes, in the order of its steps: continuity defect, water-level
// storage, the groups' discharges at the current time, the depth-averaged
// block, the group faces (first or coarser level), the column totals of the
// depth-averaged block and the outflow cells of "F 181".
#include "flow/pressure_fluxes.h"

#include <algorithm>

#include "discret/group_discharge.h"
#include "discret/inflow_terms.h"
#include "flow/cell_links.h"
#include "flow/column_walk.h"
#include "flow/group_mass_sources.h"
#include "model/model.h"

namespace telvo {

namespace {

// The net mass flux into each cell.
void ContinuityDefect(int first, int last) {
  for (int c = first; c <= last; ++c)
    Csource[c] = -(Fflux[Csurfe[c]] - Fflux[Csurfw[c]] + Fflux[Csurfn[c]] - Fflux[Csurfs[c]] + Fflux[Csurft[c]] -
                   Fflux[Csurfb[c]]);
}

// The change of the water level of each column, spread over its cells.
void WaterLevelStorage() {
  if (Bcell.empty() || Bwaterlevel.empty() || Barea.empty() || Bnocells.empty()) return;
  const int columns = (int)std::min<idx_t>(NoColumns, Bcell.size() - 1);
  for (int b = 1; b <= columns; ++b) {
    if (!IsCellLink(Bcell[b]) || Bnocells[b] < 1) continue;
    const double s = Bwaterlevel[b] * Barea[b] / Bnocells[b];
    ForCellsUp(Bcell[b], [&](int c) { Csource[c] -= s; });
  }
}

// The ordinary blocks that the depth-averaged block stands for.
template <typename Fn>
void ForOrdinaryBlocks(Fn fn) {
  for (int b = 1; b <= NoBlocks - 1 && b < MaxBlockRecords; ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.NestLevel != 0 || r.Type != 0) continue;
    fn(std::max(r.FirstCell, 1), std::min(r.LastCell, NoCells));
  }
}

// Each column of those blocks gives its sources to its own cell of
// the depth-averaged block (by the hydrostatic block's numbering).
void ColumnTotals() {
  if (!DepthAveragedBlockMatches()) return;
  ForDepthAveragedColumns(ColumnBlocks::Ordinary, [](int top, int da) {
    if (da < CellFirst || da > CellLast) return;
    double s = 0.0;
    ForColumnDown(top, [&](int k) { s += Csource[k]; });
    Csource[da] += s;
  });
}

// Outflow cells hold the hydrostatic pressure below the column's top.
void OutflowCells() {
  if (F234Mode != 1 && F234Mode != 2) return;
  for (int g = 1; g <= 9; ++g) {
    const DischargeGroup& d = DischargeGroups[g];
    if (d.Inflow == 1) continue;
    const int n = std::clamp(d.NoSurfaces, 0, MaxGroupSurfaces);
    for (int e = 0; e < n; ++e) {
      const int c = GroupFaceCell(d.Surfaces[e]);
      if (!c) continue;
      Csource[c] = 0.0;
      if (F234Mode != 1) continue;
      const double above = SumUp(CellOrZero(Ccellt[c]), [](int k) { return 2 * Ckdist[k]; });
      Pres[c] = 9.81 * 1000 * (Ckdist[c] + above);
    }
  }
}

// The groups' discharges at the current time, q[1..9] in kg/s.
void GroupDischarges(double (*discharge)(int), double* q) {
  for (int g = 1; g <= 9; ++g) q[g] = DischargeGroups[g].NoSurfaces > 0 ? discharge(g) : 0.0;
}

}  // namespace

void GroupInflowOfCells() {
  for (int c = 0; c <= NoCells; ++c) Csource[c] = 0.0;
  double q[10] = {};
  GroupDischarges(CurrentGroupDischarge, q);
  if (CurrentLevel < 2)
    AddGroupMassSources(q);
  else
    AddCoarseGroupMassSources(q);
}

void pressure_fluxes(double (*discharge)(int)) {
  ContinuityDefect(CellFirst, CellLast);
  if (WaterLevelEquation > 0 && NoColumns > 0) WaterLevelStorage();
  // Mass and momentum take a group's discharge by the same rule.
  double q[10] = {};
  GroupDischarges(discharge, q);
  const bool depthAveraged = CellFirst >= 1 && CellFirst <= NoCells && Ctype[CellFirst] == 1;
  if (depthAveraged)
    ForOrdinaryBlocks([](int first, int last) {
      for (int c = first; c <= last; ++c) Csource[c] = 0.0;
    });
  if (CurrentLevel < 2)
    AddGroupMassSources(q);
  else
    AddCoarseGroupMassSources(q);
  if (depthAveraged) ColumnTotals();
  if (WBedCondition >= 1) OutflowCells();
}

}  // namespace telvo

#include "sediment/side_discharge_outflow.h"

#include <algorithm>

#include "discret/group_discharge.h"
#include "discret/inflow_terms.h"
#include "model/model.h"

namespace telvo {

namespace {

bool Refused(int size) {
  if (Bcell.empty() || Ccolumn.empty() || BSizeWork.empty() || Bdischarge.empty()) return true;
  return size < 1 || size >= BSizeWork.dim(0);
}

// The bed column of a bottom cell, 0 for any other cell or a cell without
// a column.
int BottomColumn(int c) {
  if (c < 1 || c > NoCells || Ccellb[c] != 0) return 0;
  const int b = Ccolumn[c];
  return b > 0 && b < BSizeWork.dim(1) && b < Bdischarge.size() ? b : 0;
}

int GroupFaces(const DischargeGroup& d) { return std::min(d.NoSurfaces, MaxGroupSurfaces); }

// The outflow through face f of cell c by the cell velocity; 1e-20 keeps
// a face without flow from being an exact 0.
double FaceOutflow(int f, int c) {
  return std::max(0.0, -Fsign[f] * (Cvelx[c] * Fareax[f] + 1e-20 + Cvely[c] * Fareay[f]));
}

// S of a zero-gradient group: the outflow of all its faces, those of cells
// above the bottom ones too.
double GroupOutflow(const DischargeGroup& d) {
  double S = 0.0;
  for (int n = 0; n < GroupFaces(d); ++n) {
    const int f = d.Surfaces[n], c = GroupFaceCell(f);
    if (c) S += FaceOutflow(f, c);
  }
  return S;
}

void AddShare(int size, int b, double share) {
  BSizeWork[size][b] += share;
  if (size == 1) Bdischarge[b] -= share;
}

void GroupShares(int size, const DischargeGroup& d, double Q) {
  const bool byOutflow = d.ZeroGradient == 1;
  const double S = byOutflow ? GroupOutflow(d) : 0.0;
  const double perArea = Q / (d.Area + 1e-30);
  for (int n = 0; n < GroupFaces(d); ++n) {
    const int f = d.Surfaces[n], c = GroupFaceCell(f);
    const int b = c ? BottomColumn(c) : 0;
    if (!b) continue;
    const double share = byOutflow ? (1.0 - OutflowWeight) * perArea * Fareas[f] +
                                         OutflowWeight * FaceOutflow(f, c) * Q / (S + 1e-40)
                                   : Fareas[f] * perArea;
    AddShare(size, b, share);
  }
}

void BlockBoundaryOutflow(int size) {
  if (NestCell.empty() || NestFlux.empty()) return;
  const int n = (int)std::min<idx_t>({(idx_t)NoNestEntries, NestCell.size() - 1, NestFlux.size() - 1});
  for (int e = 1; e <= n; ++e) {
    const int b = BottomColumn(NestCell[e]);
    if (b && NestFlux[e] < 0.0) BSizeWork[size][b] += -NestFlux[e] * 1000.0;
  }
}

}  // namespace

void SideDischargeOutflow(int size) {
  if (Refused(size)) return;
  for (int k = 1; k <= 9; ++k) {
    const DischargeGroup& d = DischargeGroups[k];
    if (d.NoSurfaces <= 0 || d.Inflow != 0) continue;
    if (d.ZeroGradient != 0 && d.ZeroGradient != 1) continue;
    GroupShares(size, d, CurrentGroupDischarge(k));
  }
  if (NoNestEntries > 0) BlockBoundaryOutflow(size);
}

}  // namespace telvo

#include "sediment/side_discharge_outflow.h"

#include <algorithm>

#include "discret/group_discharge.h"
#include "discret/inflow_terms.h"
#include "model/model.h"

namespace telvo {

namespace {

// Where the shares of the outflow go: the outflow coefficient of a size
// and, for size 1, the water balance of the column; or the water balance
// alone.
enum class Shares { Coefficient, WaterOnly };

bool Refused(int size, Shares to) {
  if (Bcell.empty() || Ccolumn.empty() || Bdischarge.empty()) return true;
  if (to == Shares::WaterOnly) return false;
  return BSizeWork.empty() || size < 1 || size >= BSizeWork.dim(0);
}

// The bed column of a bottom cell, 0 for any other cell or a cell without
// a column.
int BottomColumn(int c, Shares to) {
  if (c < 1 || c > NoCells || Ccellb[c] != 0) return 0;
  const int b = Ccolumn[c];
  if (b <= 0 || b >= Bdischarge.size()) return 0;
  return to == Shares::WaterOnly || b < BSizeWork.dim(1) ? b : 0;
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

void AddShare(int size, int b, double share, Shares to) {
  if (to == Shares::Coefficient) BSizeWork[size][b] += share;
  if (size == 1) Bdischarge[b] -= share;
}

void GroupShares(int size, const DischargeGroup& d, double Q, Shares to) {
  const OutflowShares w = GroupOutflowShares(d, Q);
  for (int n = 0; n < GroupFaces(d); ++n) {
    const int f = d.Surfaces[n], c = GroupFaceCell(f);
    const int b = c ? BottomColumn(c, to) : 0;
    if (b) AddShare(size, b, FaceShare(w, f, c), to);
  }
}

void BlockBoundaryOutflow(int size) {
  if (NestCell.empty() || NestFlux.empty()) return;
  const int n = (int)std::min<idx_t>({(idx_t)NoNestEntries, NestCell.size() - 1, NestFlux.size() - 1});
  for (int e = 1; e <= n; ++e) {
    const int b = BottomColumn(NestCell[e], Shares::Coefficient);
    if (b && NestFlux[e] < 0.0) BSizeWork[size][b] += -NestFlux[e] * 1000.0;
  }
}

void OutflowGroups(int size, Shares to) {
  for (int k = 1; k <= 9; ++k) {
    const DischargeGroup& d = DischargeGroups[k];
    if (OutflowGroup(d)) GroupShares(size, d, CurrentGroupDischarge(k), to);
  }
}

}  // namespace

bool OutflowGroup(const DischargeGroup& d) {
  return d.NoSurfaces > 0 && d.Inflow == 0 && (d.ZeroGradient == 0 || d.ZeroGradient == 1);
}

OutflowShares GroupOutflowShares(const DischargeGroup& d, double Q) {
  OutflowShares w;
  w.perArea = Q / (d.Area + 1e-30);
  if (d.ZeroGradient == 1) {
    w.areaWeight = 1.0 - OutflowWeight;
    w.perOutflow = OutflowWeight * Q / (GroupOutflow(d) + 1e-40);
  }
  return w;
}

double FaceShare(const OutflowShares& w, int f, int c) {
  return w.areaWeight * w.perArea * Fareas[f] + FaceOutflow(f, c) * w.perOutflow;
}

void SideDischargeOutflow(int size) {
  if (Refused(size, Shares::Coefficient)) return;
  OutflowGroups(size, Shares::Coefficient);
  if (NoNestEntries > 0) BlockBoundaryOutflow(size);
}

void OutflowWaterBalance() {
  if (Refused(1, Shares::WaterOnly)) return;
  OutflowGroups(1, Shares::WaterOnly);
}

}  // namespace telvo

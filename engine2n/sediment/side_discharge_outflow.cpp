#include "sediment/side_discharge_outflow.h"

#include <algorithm>
#include <cmath>

#include "model/model.h"
#include "sediment/group_water.h"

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

void AddShare(int size, int b, double share, Shares to) {
  if (to == Shares::Coefficient) BSizeWork[size][b] += share;
  if (size == 1) Bdischarge[b] -= share;
}

void GroupOutflowShares(int size, const DischargeGroup& d, double W, Shares to) {
  const GroupShares w = GroupWaterShares(d, W);
  ForGroupFaces(d, [&](int f, int c) {
    if (const int b = BottomColumn(c, to)) AddShare(size, b, FaceShare(w, f, c), to);
  });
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
    const double Q = SedimentGroupDischarge(k);
    if (SedimentGroupWater(k, Q) == GroupWater::Out) GroupOutflowShares(size, DischargeGroups[k], std::fabs(Q), to);
  }
}

}  // namespace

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

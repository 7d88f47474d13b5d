#include "sediment/group_water.h"

#include <algorithm>

#include "discret/group_discharge.h"
#include "model/model.h"

namespace telvo {

namespace {

// The outflow through face f of cell c by the cell velocity; 1e-20 keeps
// a face without flow from being an exact 0.
double FaceOutflow(int f, int c) {
  return std::max(0.0, -Fsign[f] * (Cvelx[c] * Fareax[f] + 1e-20 + Cvely[c] * Fareay[f]));
}

// S of a zero-gradient group: the outflow of all its faces, those of cells
// above the bottom ones too.
double GroupOutflow(const DischargeGroup& d) {
  double S = 0.0;
  ForGroupFaces(d, [&S](int f, int c) { S += FaceOutflow(f, c); });
  return S;
}

bool ZeroGradientOutflowGroup(const DischargeGroup& d) { return d.Inflow == 0 && d.ZeroGradient == 1; }

}  // namespace

double SedimentGroupDischarge(int g) { return FastSolver > 0 ? FastGroupDischarge(g) : CurrentGroupDischarge(g); }

GroupWater SedimentGroupWater(int g, double Q) {
  const DischargeGroup& d = DischargeGroups[g];
  if (d.NoSurfaces <= 0 || Q == 0.0) return GroupWater::None;
  if (d.Inflow == 1) return Q > 0.0 ? GroupWater::In : GroupWater::Out;
  // The flow's mass sources take no water through an outflow group of
  // another rule.
  if (d.Inflow == 0 && (d.ZeroGradient == 0 || d.ZeroGradient == 1)) return Q > 0.0 ? GroupWater::Out : GroupWater::In;
  return GroupWater::None;
}

GroupShares GroupWaterShares(const DischargeGroup& d, double W) {
  GroupShares w;
  w.perArea = W / (d.Area + 1e-30);
  if (ZeroGradientOutflowGroup(d)) {
    w.areaWeight = 1.0 - OutflowWeight;
    w.perOutflow = OutflowWeight * W / (GroupOutflow(d) + 1e-40);
  }
  return w;
}

double FaceShare(const GroupShares& w, int f, int c) {
  return w.areaWeight * w.perArea * Fareas[f] + FaceOutflow(f, c) * w.perOutflow;
}

}  // namespace telvo

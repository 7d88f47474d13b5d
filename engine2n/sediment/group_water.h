// The water of the discharge groups as the sediment side takes it: which way
// a group's water passes at its present discharge, and how it is shared
// among the group's faces.  Both follow the flow's mass sources, so that the
// sediment leaves and enters with the water the flow takes out and brings in.
#pragma once

#include <algorithm>

#include "discret/inflow_terms.h"
#include "model/model_blocks.h"

namespace telvo {

// fn(f, c) for every face f of group d, in list order, whose cell c
// (`GroupFaceCell`) lies in the cell list.
template <typename Fn>
void ForGroupFaces(const DischargeGroup& d, Fn fn) {
  const int n = std::min(d.NoSurfaces, MaxGroupSurfaces);
  for (int e = 0; e < n; ++e)
    if (const int c = GroupFaceCell(d.Surfaces[e])) fn(d.Surfaces[e], c);
}

// Q of group g (kg/s) at `stime` as the flow driver of the sediment run
// takes it: the fast driver ("F 170" 1) reads a negative series value as
// no value, the record's discharge; the others take it as it stands.
double SedimentGroupDischarge(int g);

// Which way the water of group g (1..9, with faces) passes at discharge Q
// (kg/s).  An inflow group (`Inflow` 1) brings water in while Q is above 0
// and takes it out while Q is below 0 (an ebbing tide); an outflow group
// (`Inflow` 0 and `ZeroGradient` 0 or 1) takes it out while Q is above 0 and
// brings it in while Q is below 0 (a flooding tide).  A Q of 0, a group
// without faces and other values of those two fields pass nothing.
enum class GroupWater { None, In, Out };
GroupWater SedimentGroupWater(int g, double Q);

// How group d shares the water W (kg/s, the magnitude of its discharge)
// among its faces, as the flow's mass sources share it: by face area, and
// for a zero-gradient outflow group (flooding too) the share "F 252" by
// each face's outflow of its cell's velocity instead.  An ebbing inflow
// group goes by area, whatever its `ZeroGradient`.
struct GroupShares {
  double perArea = 0.0, areaWeight = 1.0, perOutflow = 0.0;
};
GroupShares GroupWaterShares(const DischargeGroup& d, double W);

// The water (kg/s) that passes face f of cell c.
double FaceShare(const GroupShares& w, int f, int c);

}  // namespace telvo

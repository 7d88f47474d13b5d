// The water that leaves the model beside the bed: what the outflow groups and
// the outflowing block-boundary entries take out through the faces of bottom
// cells joins the outflow coefficient of those cells' bed columns, so that
// the sediment it carries out does not settle in the bed.
#pragma once

#include "model/model_blocks.h"

namespace telvo {

// An outflow group whose water the flow takes out: `Inflow` 0, faces, and
// `ZeroGradient` 0 (by area) or 1 (zero gradient).
bool OutflowGroup(const DischargeGroup& d);

// How an outflow group of discharge Q (kg/s) shares its water among its
// faces, as the flow's mass sinks take it: by face area, and for a
// zero-gradient group the share "F 252" by each face's outflow of its
// cell's velocity instead.
struct OutflowShares {
  double perArea = 0.0, areaWeight = 1.0, perOutflow = 0.0;
};
OutflowShares GroupOutflowShares(const DischargeGroup& d, double Q);

// The water (kg/s) that leaves through face f of cell c.
double FaceShare(const OutflowShares& w, int f, int c);

// Size `size` (1..NoSizes): `BSizeWork`[size] of each column grows by the
// share of every outflow group (`Inflow` 0) that leaves through a face of
// its bottom cell, spread by face area (`ZeroGradient` 0) or partly by the
// face outflow of the cell velocity (1, weight "F 252"; other values skip
// the group), and by 1000 x the outflow of each block-boundary entry on a
// bottom cell.  The call for size 1 also takes the group shares off
// `Bdischarge`.  Nothing without the bed-column arrays.
void SideDischargeOutflow(int size);

// The same group shares taken off `Bdischarge` alone, for the pick-up runs
// ("F 37" 2 and 3), which have no outflow coefficient: their outflow
// columns then hold the negative water balance the boundary bed correction
// ("F 222") looks for.
void OutflowWaterBalance();

}  // namespace telvo

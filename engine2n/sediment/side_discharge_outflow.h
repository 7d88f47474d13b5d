// The water that leaves the model beside the bed: what the discharge groups
// (outflow groups, and inflow groups on the ebb) and the outflowing
// block-boundary entries take out through the faces of bottom cells joins
// the outflow coefficient of those cells' bed columns, so that the sediment
// it carries out does not settle in the bed.
#pragma once

namespace telvo {

// Size `size` (1..NoSizes): `BSizeWork`[size] of each column grows by the
// share of every group whose water leaves the model (an outflow group, or
// an inflow group on the ebb: `SedimentGroupWater`) through a face of its
// bottom cell, shared as `GroupWaterShares` shares it, and by 1000 x the
// outflow of each block-boundary entry on a bottom cell.  A flooding
// outflow group brings its water in and gives nothing here.  The call for
// size 1 also takes the group shares off `Bdischarge`.  Nothing without
// the bed-column arrays.
void SideDischargeOutflow(int size);

// The same group shares taken off `Bdischarge` alone, for the pick-up runs
// ("F 37" 2 and 3), which have no outflow coefficient: their outflow
// columns then hold the negative water balance the boundary bed correction
// ("F 222") looks for.
void OutflowWaterBalance();

}  // namespace telvo

// The water that leaves the model beside the bed: what the outflow groups and
// the outflowing block-boundary entries take out through the faces of bottom
// cells joins the outflow coefficient of those cells' bed columns, so that
// the sediment it carries out does not settle in the bed.
#pragma once

namespace telvo {

// Size `size` (1..NoSizes): `BSizeWork`[size] of each column grows by the
// share of every outflow group (`Inflow` 0) that leaves through a face of
// its bottom cell, spread by face area (`ZeroGradient` 0) or partly by the
// face outflow of the cell velocity (1, weight "F 252"; other values skip
// the group), and by 1000 x the outflow of each block-boundary entry on a
// bottom cell.  The call for size 1 also takes the group shares off
// `Bdischarge`.  Nothing without the bed-column arrays.
void SideDischargeOutflow(int size);

}  // namespace telvo

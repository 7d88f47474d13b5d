// Vertical fluxes and W of the multi-block drivers' hydrostatic stage, from
// the net horizontal inflow of each cell in `Csource`.
#pragma once

namespace telvo {

// "F 69" fourth value in these drivers.
enum class ColumnWalkMB {
  FromTop,          // 0: running sum down from the surface; bed faces stay
  FromBottom,       // 1: running sum up from the bed; surface faces stay
  FromInflow,       // 2: W of each cell from its own inflow, then the faces
  FromInflowRelaxed,// 3: as 2, relaxed against the previous values
  BalancedFromTop,  // 4: the column's net inflow spread by height, then 0
  None              // any other value
};

ColumnWalkMB ChooseColumnWalkMB(int mode);

// Over the columns of CellFirst..CellLast.
void ColumnContinuityMB();

}  // namespace telvo

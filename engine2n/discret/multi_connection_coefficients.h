// Coefficients of multi-connection cells ("F 137" grids): a cell that faces
// several cells of a neighbouring column on one lateral side gets one
// coefficient per facing cell in the extra lists, and 0 in its single
// coefficient for that side.
#pragma once

namespace telvo {

// Over the cells CellFirst..CellLast, for the equation named by `Equation`:
// first-order lists (and the facing cells' coefficients towards the cell)
// when its second-order flag is 0, second-order lists when it is above 0.
// Overwrites what the face pass wrote, so it runs once per assembly, after
// the face pass over the whole range, on one thread.
void PowerLawCoefficientsMulti();

}  // namespace telvo

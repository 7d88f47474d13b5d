// The wall laws of the fast driver's coupled system.
#pragma once

namespace telvo {

// Cells CellFirst..CellLast with a wall face (`Fwall` -1): their five rows
// of `FastVars2` and `CsourceSize` are cleared, then each wall face (east,
// west, south, north, top, bottom) adds the friction of the velocity along
// it, the production and dissipation of k by the wall shear, and holds
// epsilon at its wall value with 1e30 (several walls give the mean).  The
// bed takes the cell's roughness and the sediment factor, the other faces
// `Roughness`, which is raised to 1e-4 and kept so; `Kappa` becomes 0.4.
void FastWallLaws();

}  // namespace telvo

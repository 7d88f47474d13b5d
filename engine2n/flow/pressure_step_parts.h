// Pieces of the pressure-correction step that the water-flow drivers share:
// the centre coefficients, pause point 3 and the continuity figures of the
// report.
#pragma once

#include "flow/water_solve_call.h"

namespace telvo {

// `Cap` of cells CellFirst..CellLast: the sum of the six neighbour
// coefficients (1 where it is below 1e-30), with the surface-cell rule of
// "F 36" 13 to 19 when `surfaceCells`, and the "F 104" diagonal of isolated
// single-layer cells.
void PressureCentreCoefficients(bool surfaceCells);

// Pause point 3, which also turns a pause after one inner (100) or one outer
// iteration (101) into the pause that holds next.
void PausePointThree();

// The signed sum of the defects `Csource` over CellFirst..CellLast, the
// largest one and its first cell (1 when there is none).
void ContinuityFigures(WaterSolveCall& call);

}  // namespace telvo

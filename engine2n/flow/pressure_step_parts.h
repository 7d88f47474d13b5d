// Pieces of the pressure-correction step that the water-flow drivers share:
// pause point 3 and the continuity figures of the report.
#pragma once

#include "flow/water_solve_call.h"

namespace telvo {

// Pause point 3 of the running inner iteration (`InnerIter`), which also
// turns a pause after one inner (100) or one outer iteration (101) into the
// pause that holds next (model/pause.h).
void PausePointThree();

// The signed sum of the defects `Csource` over CellFirst..CellLast, the
// largest one and its first cell (1 when there is none).
void ContinuityFigures(WaterSolveCall& call);

}  // namespace telvo

/*
 * Condenses Csource into the report's figures and hands InnerIter to the pause check.
 */
#include "flow/pressure_step_parts.h"

#include <cmath>

#include "model/model.h"
#include "model/pause.h"

namespace telvo {

void PausePointThree() { PausePointBeforeCorrections(InnerIter); }

void ContinuityFigures(WaterSolveCall& call) {
  call.Cont = 0.0;
  call.DefMax = 0.0;
  call.defectCell = 1;
  for (int c = CellFirst; c <= CellLast; ++c) {
    // Signed, so defects of 3 and -3 cancel here, yet DefMax becomes 3.
    call.Cont += Csource[c];
    if (std::fabs(Csource[c]) > call.DefMax) {
      call.DefMax = std::fabs(Csource[c]);
      call.defectCell = c;
    }
  }
}

}  // namespace telvo

#include "flow/pressure_step_parts.h"

#include <cmath>

#include "model/model.h"
#include "model/pause.h"

namespace telvo {

void PressureCentreCoefficients(bool surfaceCells) {
  for (int c = CellFirst; c <= CellLast; ++c) {
    const double s = Can[c] + Cas[c] + Cae[c] + Caw[c] + Cat[c] + Cab[c];
    Cap[c] = s < 1e-30 ? 1.0 : s;
  }
  // The correction of a surface cell follows the cell below, extrapolated
  // to zero at the surface.
  if (surfaceCells)
    for (int c = CellFirst; c <= CellLast; ++c) {
      const int b = Ccellb[c];
      if (Ccellt[c] != 0 || b <= 0) continue;
      Cap[c] = 1e20;
      Cab[c] = 1e20 * Ckdist[c] / (2 * Ckdist[c] + Ckdist[b]);
    }
  if (F104Flag != 0)
    for (int c = CellFirst; c <= CellLast; ++c) {
      const int missing = (Ccelle[c] < 1) + (Ccells[c] < 1) + (Ccelln[c] < 1) + (Ccellw[c] < 1);
      if (missing >= 3 && Ccellt[c] < 1 && Ccellb[c] < 1) Cap[c] += F104Flag * Volume[c];
    }
}

void PausePointThree() {
  PausePoint(3, "PauseFlag = 3");
  int f = 100;
  if (!PauseFlag.compare_exchange_strong(f, 3)) {
    f = 101;
    PauseFlag.compare_exchange_strong(f, 1);
  }
}

void ContinuityFigures(WaterSolveCall& call) {
  call.Cont = 0.0;
  call.DefMax = 0.0;
  call.defectCell = 1;
  for (int c = CellFirst; c <= CellLast; ++c) {
    call.Cont += Csource[c];
    if (std::fabs(Csource[c]) > call.DefMax) {
      call.DefMax = std::fabs(Csource[c]);
      call.defectCell = c;
    }
  }
}

}  // namespace telvo

// SimplePressure reads as its steps: fluxes, coefficients, defects, the
// centre coefficient, the residual, the solve from zero, the corrections and
// the nested blocks' nearest-cell velocities.
#include "flow/simple_pressure.h"

#include "flow/correct_pressure_velocity.h"
#include "flow/face_fluxes.h"
#include "flow/interface_fluxes.h"
#include "flow/limit_pressure_differences.h"
#include "flow/nearest_cells.h"
#include "flow/pressure_coeff.h"
#include "flow/pressure_fluxes.h"
#include "flow/residual.h"
#include "model/model.h"
#include "solvers/solvers.h"

namespace telvo {

void SimplePressure() {
  const int first = CellFirst, last = CellLast;
  Equation = 4;
  FaceFluxes(SurfStart, SurfEnd);
  pressure_coeff();
  pressure_fluxes();
  if (NoNestEntries > 0) InterfaceFluxes();
  // No source part and no time term: a cell without coupled faces would
  // have nothing on its diagonal, and takes 1 as the main driver does.
  for (int c = first; c <= last; ++c) {
    const double s = Can[c] + Cas[c] + Cae[c] + Caw[c] + Cat[c] + Cab[c];
    Cap[c] = s < 1e-30 ? 1.0 : s;
  }
  MaxResidual[4] = 0.0;
  ComputeResidual(first, last);
  for (int c = first; c <= last; ++c) Cf[c] = 0.0;
  solver();
  // 1000 as the inner iteration: the direction warnings only with "F 33" 1000.
  CorrectPressureVelocity(1000, SurfStart, SurfEnd, first, last);
  LimitPressureDifferences();
  BlendNearestVelocities();
}

}  // namespace telvo

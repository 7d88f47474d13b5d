// The pressure correction of the fast driver: as in the main driver, but
// without its recovery and debug steps, and with the correction left as the
// solver gives it.
#include "flow/assembly_ranges.h"
#include "flow/column_continuity.h"
#include "flow/correct_pressure_velocity.h"
#include "flow/equation_assembly.h"
#include "flow/face_fluxes.h"
#include "flow/interface_fluxes.h"
#include "flow/limit_pressure_differences.h"
#include "flow/nearest_cells.h"
#include "flow/pressure_coeff.h"
#include "flow/pressure_fluxes.h"
#include "flow/pressure_step_parts.h"
#include "flow/residual.h"
#include "flow/supercritical_columns.h"
#include "flow/water_solve_fast_steps.h"
#include "model/model.h"
#include "model/pause.h"
#include "solvers/solvers.h"

namespace telvo {

void FastPressureStep(WaterSolveCall& call) {
  const int i = call.k, first = CellFirst, last = CellLast;
  Equation = 4;
  FaceFluxes(SurfStart, SurfEnd);
  pressure_coeff();
  // Its mass sources take the discharges of its own inflow terms.
  pressure_fluxes(FastGroupDischarge);
  // The nested blocks' edge faces carry no face flux: their water comes in here.
  if (NoNestEntries > 0) InterfaceFluxes();
  PressureCentreRange(first, last);
  MaxResidual[4] = 0.0;
  ComputeResidual(first, last);
  for (int c = first; c <= last; ++c) Cf[c] = OldSolution[c] = 0.0;
  PrepareSolver(SolverMode[4], i, false);
  solver();
  if (SupercriticalFlag == 1) SupercriticalColumns();
  PausePointThree();
  CorrectPressureVelocity(i, SurfStart, SurfEnd, first, last);
  LimitPressureDifferences();
  PausePoint(4, "PauseFlag = 4");
  if (ColumnContinuityMode > 0) ColumnContinuityW();
  BlendNearestVelocities();
  ContinuityFigures(call);
}

}  // namespace telvo

// The pressure-correction step of an inner iteration: the continuity defect
// of every cell from the new face fluxes, the correction p' solved from zero
// in the kept scratch array, then the corrected fluxes, velocities and
// pressure, and the continuity figures of the report.  "F 171" 3 follows
// with a second corrector.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "discret/power_law_coefficients.h"
#include "flow/assembly_ranges.h"
#include "flow/column_continuity.h"
#include "flow/correct_pressure_velocity.h"
#include "flow/equation_assembly.h"
#include "flow/face_fluxes.h"
#include "flow/flow_clock.h"
#include "flow/flow_dumps.h"
#include "flow/interface_fluxes.h"
#include "flow/limit_pressure_differences.h"
#include "flow/nearest_cells.h"
#include "flow/parallel_regions.h"
#include "flow/pressure_coeff.h"
#include "flow/pressure_fluxes.h"
#include "flow/pressure_step_parts.h"
#include "flow/residual.h"
#include "flow/surface_calls.h"
#include "flow/supercritical_columns.h"
#include "flow/water_solve_call.h"
#include "flow/wet_dry_steps.h"
#include "files/result_file.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/pause.h"
#include "solvers/solvers.h"
#include "surface/column_level_equation.h"
#include "surface/surface.h"

namespace telvo {

namespace {

int Nb(int n) { return n > 0 ? n : 0; }

bool SurfaceCellRule() { return SurfaceAlgorithm >= 13 && SurfaceAlgorithm <= 19; }

// An engine write of the debug results (WriteFlowResult).
void DebugResult(const char* label, int k) {
  std::snprintf(ResultTitle, sizeof ResultTitle, label, k);
  WriteFlowResult(nullptr);
}

// With "F 235" 6, the correction of an edge or corner cell is drawn
// towards its four lateral neighbours, in place.
void SmoothTriangleCorrections() {
  Cf[0] = 0.0;
  for (int c = 1; c <= NoCells; ++c)
    if (Ctrekant[c] != 0)
      Cf[c] = 0.75 * Cf[c] + 0.125 * (Cf[Nb(Ccells[c])] + Cf[Nb(Ccelln[c])] + Cf[Nb(Ccelle[c])] + Cf[Nb(Ccellw[c])]);
}

// With "F 183" 1 to 99, the cells with a suspicious correction.
void SuspiciousCells() {
  for (int c = CellFirst; c <= CellLast; ++c) {
    if (!(std::fabs(Cf[c]) > 1e5 || Cap[c] < 0.001)) continue;
    PressureCellDump(c);
    if (DebugNeighbourDump == 1) DebugNeighbourDump = 99;
  }
}

// Velocities of dry cells and of nested-block cells.
void CellVelocityRules() {
  const HeldCells held = ActivityHeldCells();
  for (int c = held.first; c <= held.last; ++c)
    if (held.Holds(c)) Cvelx[c] = Cvely[c] = Cvelz[c] = 0.0;
  BlendNearestVelocities();
}

// "F 171" 3: a second correction from the defects of the corrected fluxes,
// on the centre coefficients of the first.
void SecondCorrector(int k) {
  const int first = CellFirst, last = CellLast;
  for (int c = first; c <= last; ++c) {
    Cvelx2[c] -= Cvelx[c];
    Cvely2[c] -= Cvely[c];
    Cvelz2[c] -= Cvelz[c];
    Pres[c] += Cf[c] * RelaxP;
  }
  Equation = 1;
  PowerLawCoefficientsActive(SurfStart, SurfEnd);
  Equation = 4;
  for (int c = first; c <= last; ++c) {
    const double F = Fflux[Nb(Csurfe[c])] - Fflux[Nb(Csurfw[c])] + Fflux[Nb(Csurfn[c])] - Fflux[Nb(Csurfs[c])] +
                     Fflux[Nb(Csurft[c])] - Fflux[Nb(Csurfb[c])];
    Csource[c] = -F;
    Cf[c] = 0.0;
  }
  pressure_coeff();
  pressure_fluxes();
  PrepareSolver(SolverMode[4], k, false);
  solver();
  CorrectPressureVelocity(k, SurfStart, SurfEnd, first, last);
  LimitPressureDifferences();
  for (int c = first; c <= last; ++c) Pres[c] += Cf[c] * RelaxP;
}

}  // namespace

StepEnd PressureCorrectionStep(WaterSolveCall& call) {
  const int k = call.k;
  const int first = CellFirst, last = CellLast;
  if (CoupledSolveMode == 3)
    for (int c = first; c <= last; ++c) {
      Cvelx2[c] = Cvelx[c];
      Cvely2[c] = Cvely[c];
      Cvelz2[c] = Cvelz[c];
    }
  const RegionForms forms = ChooseRegionForms();
  Equation = 4;
  PutBackEquationArrays(call);
  if (forms.pressureFluxes) {
    NoteRegion(8);
    SurfaceWorkerChunks(FaceWorker::FaceFluxes);
  } else {
    FaceFluxes(SurfStart, SurfEnd);
  }
  Checkpoint(10);
  // "F 36" 6: the surface is computed here, from the fluxes of this
  // iteration, and the call ends with it.
  if (FluxLevelExitDue(call.R, k)) {
    surface();
    return StepEnd::Return;
  }
  // SIMPLEC: the coefficients take the d of the U equation without its
  // neighbour part.
  if (CoupledSolveMode == 1) CinvAp.swap(CinvAp2);
  // "F 36" 50: once per time step, the columns take the water that reached
  // their top cells; the surface follows every "F 105" iterations.
  if (SurfaceAlgorithm == 50 && call.R < 1e6 && SurfaceAfterConvergence == 1 && k == InnerIterMax) {
    pressure_fluxes();
    ColumnLevelEquation();
  }
  pressure_coeff();
  pressure_fluxes();
  if (CornerMode == 7)
    for (int c = 1; c <= NoCells; ++c)
      if (Ctrekant[c] != 0) Csource[c] = 0.5 * Csource[c];
  Checkpoint(11);
  if (CoupledSolveMode == 1) CinvAp.swap(CinvAp2);
  // The nested blocks' edge faces carry no face flux: their water comes in here.
  if (NoNestEntries > 0) InterfaceFluxes();
  Checkpoint(12);
  // The centre coefficients, the residual, p' from zero.
  if (forms.pressureAssembly) {
    NoteRegion(9);
    MaxResidual[4] = PressureCorrectionCompleteChunks();
  } else {
    PressureCentreRange(first, last);
    MaxResidual[4] = 0.0;
    ComputeResidual(first, last);
    for (int c = first; c <= last; ++c) Cf[c] = 0.0;
  }
  PrepareSolver(SolverMode[4], k, false);
  Checkpoint(13);
  if (SolverSelect == 0) solver();
  Checkpoint(14);
  if (CornerMode == 6) SmoothTriangleCorrections();
  if (Iter - 1 == F218First && F218Second != 0 && k < 3) BugtrapDump(F218Second, 4, k, true);
  if (DebugNeighbourDump >= 1 && DebugNeighbourDump <= 99) SuspiciousCells();
  // The correction is measured from the last cell, which keeps the pressure
  // level of a closed system from drifting.
  if (WBedCondition == 0 && DebugNeighbourDump == 0)
    for (int c = first; c <= last; ++c) Cf[c] = Cf[c] - 0.001 - Cf[NoCells];
  if (SupercriticalFlag) SupercriticalColumns();
  if (DebugDumpIter != 0 && DebugDumpIter < Iter) DebugResult("Before SIMPLE-corrections %d", k);
  PausePointThree();
  Checkpoint(15);
  if (forms.correction) {
    NoteRegion(10);
    CorrectionChunks(k);
  } else {
    CorrectPressureVelocity(k, SurfStart, SurfEnd, first, last);
  }
  LimitPressureDifferences();
  Checkpoint(16);
  PausePoint(4, "PauseFlag = 4");
  if (DebugDumpIter != 0 && DebugDumpIter < Iter) DebugResult("After SIMPLE-corrections %d", k);
  if (ColumnContinuityMode >= 1) ColumnContinuityW();
  if (SurfaceCellRule())
    for (int c = first; c <= last; ++c) {
      const int b = Ccellb[c];
      if (Ccellt[c] == 0 && b > 0) Pres[c] = Pres[b] * Ckdist[c] / (2 * Ckdist[c] + Ckdist[b]);
    }
  CellVelocityRules();
  ContinuityFigures(call);
  Checkpoint(17);
  if (CoupledSolveMode == 3) SecondCorrector(k);
  return StepEnd::Go;
}

}  // namespace telvo

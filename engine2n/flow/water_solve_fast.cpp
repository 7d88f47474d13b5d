// WaterSolveFast reads top-down as its algorithm: the start of a call, the
// outer iterations (ranges, print decision, time step, the inner iterations,
// the surface between time steps, the time series), the
// inner iterations (the coupled system, the pressure correction, results,
// report and stopping rules) and the end of the call.  The steps are in
// files of their own.
#include "flow/water_solve_fast.h"

#include <cmath>

#include "files/timeo.h"
#include "flow/constituent_step.h"
#include "flow/face_fluxes.h"
#include "flow/flow_clock.h"
#include "flow/flow_fields.h"
#include "flow/grid_change.h"
#include "flow/initialize_flow.h"
#include "flow/iteration_schedule.h"
#include "flow/surface_calls.h"
#include "flow/water_solve_call.h"
#include "flow/water_solve_refusals.h"
#include "flow/water_solve_fast_steps.h"
#include "grid/interpolate_variables.h"
#include "grid/metric.h"
#include "grid/multigrid_levels.h"
#include "model/boogie.h"
#include "model/model.h"
#include "surface/surface.h"

namespace telvo {

namespace {

// The start of a call; the outer count.  The fast driver has no grid
// levels ("F 152" is refused with "F 170"), so it always owns its ranges.
bool FirstInterpolation() { return BedDataMode >= 1 && NoColumns == 0; }
// The level surface methods map the fields once more.
bool SecondInterpolation() { return SedimentMode == 0 && SurfaceAlgorithm >= 2 && SurfaceAlgorithm <= 10; }

int StartOfCall() {
  metric();
  if (FirstInterpolation()) InterpolateVariables();
  InitializeFlow();
  if (ArraysReady == 0) FaceFluxes(1, NoSurfaces);
  ArraysReady = 1;
  if (SecondInterpolation()) InterpolateVariables();
  if (NoTimeoGroups > 0 && SedimentMode == 0) CreateTimeo();
  const int N = SedimentMode > 0 ? SedimentStepIterations(1) : iterGlobalMax;
  if (SedimentMode == 0 && TransientRun()) stime = 0.0;
  if (SurfaceMultigrid >= 1 && NoBlocks >= 1 && Blocks[NoBlocks].Type == 0) BuildMultigridLevels();
  Checkpoint(0);
  return N;
}

// The previous time step's values, and the clock; inside the
// sediment loop too.
void NewTimeStep() {
  KeepFlowFields(CellFirst, CellLast, false);
  if (WqTransient == 1 && !Cwq_old.empty())
    for (int q = 0; q < NoWq; ++q)
      for (int c = CellFirst; c <= CellLast; ++c) Cwq_old[q][c] = Cwq[q][c];
  stime += TimeStep;
}

// With nested blocks the range ends with the last block that
// is not a first-level nested block.
void InnerRanges() {
  CellFirst = 1;
  SurfStart = 1;
  if (NoNestEntries < 1) {
    CellLast = NoCells;
    SurfEnd = NoSurfaces;
    return;
  }
  for (int b = 1; b <= NoBlocks && b < MaxBlockRecords; ++b)
    if (Blocks[b].NestLevel != 1 && Blocks[b].Type == 0) {
      CellLast = Blocks[b].LastCell;
      SurfEnd = Blocks[b].LastSurface;
    }
}

// One inner iteration.  False when "F 36" 6 ended the call with the surface update.
bool InnerIteration(WaterSolveCall& call) {
  SetModeText(" MB-Flow             ");
  FirstCheckpoint();
  InnerRanges();
  FollowGridChange();
  FastCoupledStep();
  Checkpoint(9);
  // "F 36" 6: the surface from the fluxes of the coupled step; the call ends
  // with it and leaves `WaterflowBusy` to its caller.
  if (FluxLevelExitDue(call.R, call.k)) {
    surface();
    return false;
  }
  FastPressureStep(call);
  Checkpoint(17);
  if (NoWq >= 1) ConstituentsOfInnerIteration(call);
  if (call.k == InnerIterMax && ((NumberedResults != 0 && MultipleOf(Iter + 1, NumberedResults)) ||
                                 (DebugDumpIter != 0 && Iter > DebugDumpIter)))
    WriteFlowResult("Written from watersolve_fast");
  return true;
}

enum class Stop { None, Call, InnerLoop };

// The residual lines, the status text and the stopping rules.
Stop ReportAndStops(WaterSolveCall& call) {
  LargestResidual(call);
  const double R = call.R;
  if (!BoogieOpenAppend()) {
    SetBoogieUnopenedText();
    FatalExit(-3);
  }
  if (call.k == InnerIterMax && PrintSkip == 0) {
    const int d = call.defectCell;
    BoogiePrintf("Iter: %d, Resid: %8.2e %8.2e %8.2e %8.2e %8.2e %8.2e\n", Iter, MaxResidual[1], MaxResidual[2],
                 MaxResidual[3], MaxResidual[4], MaxResidual[5], MaxResidual[6]);
    BoogiePrintf("Cont: %8.2e, DefMax: %8.2e, U,V,W(%d): %8.2e %8.2e %8.2e\n", call.Cont, call.DefMax, d, Cvelx[d],
                 Cvely[d], Cvelz[d]);
    WqAmountLine();
  }
  SetMessageText("%d ResMax: %8.2e for eq: %d", Iter, R, call.Req);
  if (R < 0.001 && TimeStep < 1e-8) {
    BoogiePrintf("Solution converged\n");
    SetMessageText("Solution converged  ");
    BoogieClose();
    WaterflowBusy = 0;
    WriteFlowResult(nullptr);
    return Stop::Call;
  }
  // A residual that is not a number diverged as well.
  if (!(R <= 1e10)) {
    BoogiePrintf("Solution diverged\n");
    SetMessageText("Solution diverged  ");
    ErrorFlag = 1;
    WaterflowBusy = 0;
    BoogieClose();
    return Stop::Call;
  }
  if (ContinuityStop(call)) return Stop::Call;
  BoogieClose();
  if (TransientRun() && R < 0.002) return Stop::InnerLoop;
  return Stop::None;
}

}  // namespace

bool WaterSolveFastNumbersColumns() { return FirstInterpolation() || SecondInterpolation(); }

void WaterSolveFast() {
  if (WaterSolveFastRefused()) {
    WaterflowBusy = 0;
    return;
  }
  WaterSolveCall call;
  // The constituent step repoints Cf and Cf_old; the call's own go back after it.
  CallHold hold(call);
  const int N = StartOfCall();
  for (int n = 1; n <= N; ++n) {
    WholeGridRanges();
    if (SedimentMode == 0) {
      Iter = n;
      PrintDecision();
    }
    if (TransientRun()) NewTimeStep();
    for (call.k = 1; call.k <= InnerIterMax; ++call.k) {
      InnerIter = call.k;
      if (!InnerIteration(call)) {
        TimeoRowOfStepEndedEarly();
        return;
      }
      const Stop stop = ReportAndStops(call);
      if (stop == Stop::Call) {
        TimeoRowOfStepEndedEarly();
        return;
      }
      if (PeriodicSurfaceUpdate(call.R)) return;
      if (stop == Stop::InnerLoop) break;
    }
    if (SurfTrendMode >= 1) TrendSums();
    if (FastSurfaceAfterOuterIteration(call.R)) return;
    TimeoRowOfStep();
    if (WaterSolveFastOuterHook) WaterSolveFastOuterHook();
  }
  WaterflowBusy = 0;
}

}  // namespace telvo

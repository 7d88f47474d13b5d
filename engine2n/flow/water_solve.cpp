// WaterSolve reads top-down as its algorithm: the start of a call, the outer
// iterations (relaxation, print decision, time step, the inner iterations,
// the surface between time steps, the time series), the inner iterations
// (momentum, pressure correction, k and epsilon, the end of the iteration)
// and the end of the call.  The steps are in files of their own.
#include "flow/water_solve.h"

#include <algorithm>
#include <cmath>

#include "discret/inflow_boundary.h"
#include "files/timeo.h"
#include "flow/constituent_step.h"
#include "flow/face_fluxes.h"
#include "flow/flow_clock.h"
#include "flow/flow_dumps.h"
#include "flow/flow_fields.h"
#include "flow/grid_change.h"
#include "flow/initialize_flow.h"
#include "flow/iteration_schedule.h"
#include "flow/parallel_regions.h"
#include "flow/surface_calls.h"
#include "flow/water_solve_call.h"
#include "flow/water_solve_refusals.h"
#include "flow/wet_dry_steps.h"
#include "grid/interpolate_variables.h"
#include "grid/metric.h"
#include "grid/multigrid_levels.h"
#include "model/boogie.h"
#include "model/chunks.h"
#include "model/model.h"

namespace telvo {

namespace {

// The ranges of the call.
void CallRanges() {
  if (NoGridLevels > 0) return;
  if (NoG25Blocks < 1) {
    WholeGridRanges();
    return;
  }
  CellFirst = NoCells;
  CellLast = 1;
  SurfStart = NoSurfaces;
  SurfEnd = 1;
  for (int i = 1; i <= NoG25Blocks && i < MaxBlockRecords && i < 100; ++i) {
    if (G25BlockFlags[i] < 1) continue;
    const BlockRecord& b = Blocks[i];
    CellFirst = std::min(CellFirst, b.FirstCell);
    CellLast = std::max(CellLast, b.LastCell);
    SurfStart = std::min(SurfStart, b.FirstSurface);
    SurfEnd = std::max(SurfEnd, b.LastSurface);
  }
}

// The level surface methods map the fields once more.
bool SecondInterpolation() { return SedimentMode == 0 && SurfaceAlgorithm >= 2 && SurfaceAlgorithm <= 10; }

// The start of a call: metrics, start values, ranges and first face
// fluxes; the outer count.
bool FirstInterpolation() {
  const bool columns = BedDataMode >= 1 || SurfaceAlgorithm == 1 || SurfaceAlgorithm >= 11 || VegetationMode >= 1 ||
                       TurbulenceModel == 12 || TurbulenceModel == 13;
  // The column levels of wetting and drying need the column maps before the
  // first inner iteration.  With a level surface method the second
  // interpolation makes them,
  // after the start values: a call here as well would make that one carry
  // the fields of before the start, and the hydrostatic start pressure of
  // the wetting and drying rules was lost.
  const bool levelMaps = CellActivityMode >= 1 && !SecondInterpolation();
  return (columns || levelMaps) && (SedimentMode == 0 || Iter == 0);
}

int StartOfCall() {
  metric();
  if (FirstInterpolation()) InterpolateVariables();
  InitializeFlow();
  CallRanges();
  if (ArraysReady == 0) {
    FaceFluxes(SurfStart, SurfEnd);
    ResidualSum = 0.0;
    InnerIterSum = OuterIterCount = 0;
  }
  ArraysReady = 1;
  if (SecondInterpolation()) InterpolateVariables();
  if (!Cactive.empty())
    for (int c = CellFirst; c <= CellLast; ++c) Cactive[c] = 0;
  if (!Cdebug.empty())
    for (int c = CellFirst; c <= CellLast; ++c) Cdebug[c] = 0.0;
  if (NoTimeoGroups > 0 && SedimentMode == 0) CreateTimeo();
  const int N = NoGridLevels > 0 ? 300 : SedimentMode == 0 ? iterGlobalMax : SedimentStepIterations(1);
  if (SedimentMode == 0 && TransientRun()) stime = 0.0;
  if (SurfaceMultigrid >= 1 && NoBlocks >= 1 && Blocks[NoBlocks].Type == 0) BuildMultigridLevels();
  if (SedimentMode == 0) Checkpoint(0);
  PrepareParallelRegions();
  return N;
}

// The previous time step's values, and the clock.
void NewTimeStep() {
  const int first = CellFirst, last = CellLast;
  if (KeepOldVelocities >= 1 && !CUold2.empty())
    for (int c = first; c <= last; ++c) {
      CUold2[c] = Cvelx_old[c];
      CVold2[c] = Cvely_old[c];
      CWold2[c] = Cvelz_old[c];
    }
  KeepFlowFields(first, last, false);
  if (WqTransient == 1 && !Cwq_old.empty())
    for (int i = 0; i < NoWq; ++i)
      for (int c = first; c <= last; ++c) Cwq_old[i][c] = Cwq[i][c];
  stime += TimeStep;
}

// One inner iteration up to its end: false when a step ended the call.
bool InnerIteration(WaterSolveCall& call) {
  SetModeText(" MB-Flow             ");
  FirstCheckpoint();
  if (NoGridLevels == 0 && NoG25Blocks == 0) WholeGridRanges();
  FollowGridChange();
  CellActivityStep(call.k);
  if (PrintLetter == 'A') GridCheck(CellFirst, CellLast);
  const int mode = CoupledSolveMode;
  if ((mode == 2 || mode == 4 || mode == 5) && PseudoVelocityPressureStep(call) == StepEnd::Return) return false;
  if (mode != 5 && MomentumStep(call) == StepEnd::Return) return false;
  if (mode != 4 && mode != 5 && PressureCorrectionStep(call) == StepEnd::Return) return false;
  if (TurbulenceModel < 4 || TurbulenceModel >= 8) TurbulenceSteps(call);
  Checkpoint(25);
  if (NoWq >= 1) ConstituentsOfInnerIteration(call);
  return true;
}

}  // namespace

void PutBackEquationArrays(WaterSolveCall& call) {
  Cf.alias(call.scratch);
  Cf_old.alias(call.scratchOld);
}

bool WaterSolveNumbersColumns() { return FirstInterpolation() || SecondInterpolation(); }

void WaterSolve() {
  if (WaterSolveRefused()) {
    WaterflowBusy = 0;
    return;
  }
  WaterSolveCall call;
  CallHold hold(call);
  const int N = StartOfCall();
  for (int o = 1; o <= N; ++o) {
    if (SedimentMode == 0 && NoGridLevels == 0) Iter = o;
    // A flush may have lowered the relaxation during the last iteration.
    SetWorkingRelaxation();
    SetChunkSizes();
    if (SedimentMode == 0) PrintDecision();
    if (TransientRun()) NewTimeStep();
    int done = InnerIterMax;
    for (call.k = 1; call.k <= InnerIterMax; ++call.k) {
      InnerIter = call.k;
      if (!InnerIteration(call)) {
        TimeoRowOfStepEndedEarly();
        return;
      }
      const InnerEnd end = EndOfInnerIteration(call);
      if (end == InnerEnd::Return) {
        TimeoRowOfStepEndedEarly();
        return;
      }
      if (end == InnerEnd::EndInnerLoop) {
        done = call.k;
        break;
      }
    }
    InnerIterSum += done;
    OuterIterCount += 1;
    LastInnerCount = done;
    ResidualSum += call.R;
    if (PrintSkip == 0 && PrintLetter == 'D')
      BoogiePrintf("Average max residual: %lf, Average number of inner iterations: %lf\n",
                   ResidualSum / (OuterIterCount + 1e-20), InnerIterSum / (OuterIterCount + 1e-20));
    if (SurfTrendMode >= 1) TrendSums();
    if (SurfaceAfterOuterIteration(call.R)) return;
    if (StructuredSurfaceAfterOuterIteration()) return;
    if (ColumnLevelsAfterOuterIteration()) return;
    TimeoRowOfStep();
    if (WaterSolveOuterHook) WaterSolveOuterHook();
  }
  WaterflowBusy = 0;
  SetWorkingRelaxation();
  ConvectionScheme = ConvectionSchemeSaved;
}

}  // namespace telvo

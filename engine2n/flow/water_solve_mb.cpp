// The multi-block drivers read top-down as their algorithm: the start of a
// call, then per outer iteration the print decision, the time step, the
// depth-averaged stage with its report, and either the hydrostatic 3-D stage
// with the column continuity or the copy into the columns; then the result
// and `timeo` writes and the count.
#include "flow/water_solve_mb.h"

#include <cmath>

#include "discret/eddy_viscosity.h"
#include "discret/inflow_boundary.h"
#include "discret/k_epsilon_mb.h"
#include "discret/power_law_coefficients.h"
#include "files/restart_files.h"
#include "files/result_file.h"
#include "files/timeo.h"
#include "flow/block_cells.h"
#include "flow/column_continuity_mb.h"
#include "flow/column_depth_means_mb.h"
#include "flow/column_walk.h"
#include "flow/face_fluxes.h"
#include "flow/flow_fields.h"
#include "flow/grid_change.h"
#include "flow/horizontal_momentum_mb.h"
#include "flow/initialize_flow.h"
#include "flow/iteration_schedule.h"
#include "flow/simple_pressure.h"
#include "flow/water_solve_call.h"
#include "grid/metric.h"
#include "model/boogie.h"
#include "model/model.h"
#include "wq/constituents_mb.h"

namespace telvo {

namespace {

enum class MBStage { Hydrostatic3D, CopyIntoColumns };

bool Transient() { return TimeStep > 1e-8; }
bool KEpsilonSolved() { return TurbulenceModel < 4 || TurbulenceModel > 7; }

void BlockRange(int b, bool fromOne) {
  CellFirst = fromOne ? 1 : Blocks[b].FirstCell;
  SurfStart = fromOne ? 1 : Blocks[b].FirstSurface;
  CellLast = Blocks[b].LastCell;
  SurfEnd = Blocks[b].LastSurface;
}

// The refusal of the start: the block the drivers rely on.
bool Refused() { return DepthAveragedBlockRefused(); }

// The start of a call: metrics, start values, first face fluxes and the
// cell types; false when the count is already done.
bool StartOfCall() {
  metric();
  InitializeFlow();
  if (ArraysReady == 0) {
    SetInflowBoundary();
    FaceFluxes(SurfStart, SurfEnd);
  }
  ArraysReady = 1;
  for (int c = 0; c <= NoCells; ++c) Ctype[c] = 0;
  ForCellsOfBlock(NoBlocks, [](int c) { Ctype[c] = 1; });
  if (NoTimeoGroups > 0 && SedimentMode == 0) CreateTimeo();
  if (SedimentMode <= 0) Iter = 1;
  if (Transient()) stime = 0.0;
  return Iter <= iterGlobalMax;
}

// A new time step: the previous values kept, the clock moved on.
void NewTimeStep() {
  KeepFlowFields(1, NoCells, false);
  if (WqTransient == 1 && NoWq > 0 && !Cwq_old.empty())
    for (int i = 0; i < NoWq; ++i)
      for (int c = 1; c <= NoCells; ++c) Cwq_old[i][c] = Cwq[i][c];
  stime += TimeStep;
}

// The end of a depth-averaged inner iteration: the largest residual,
// the reports and the divergence test.  False when the call ends.
bool ReportInner(WaterSolveCall& call, int n, bool& early) {
  if (!BoogieOpenAppend()) {
    SetBoogieUnopenedText();
    FatalExit(-3);
  }
  double R = 0.0;
  bool finite = true;
  for (int e = 1; e <= 6; ++e) {
    if (MaxResidual[e] < 1e-90) MaxResidual[e] = 0.0;
    if (!std::isfinite(MaxResidual[e])) finite = false;
    if (MaxResidual[e] > R) {
      R = MaxResidual[e];
      call.Req = e;
    }
  }
  if (n == InnerIterMax && PrintSkip == 0)
    BoogiePrintf("Iter: %d, Resid: %8.2e %8.2e %8.2e %8.2e %8.2e %8.2e\n", Iter, MaxResidual[1], MaxResidual[2],
                 MaxResidual[3], MaxResidual[4], MaxResidual[5], MaxResidual[6]);
  SetMessageText("%d ResMax: %8.2e for eq: %d", Iter, R, call.Req);
  // A residual that is not a number diverged as surely as a large one.
  if (R > 1e10 || !finite) {
    BoogiePrintf("Solution diverged\n");
    SetMessageText("Solution diverged  ");
    ErrorFlag = 1;
    WaterflowBusy = 0;
    BoogieClose();
    return false;
  }
  BoogieClose();
  early = Transient() && R < 0.002;
  return true;
}

// The depth-averaged stage.  False when the call ends.
bool DepthAveragedStage(WaterSolveCall& call, bool firstOuter) {
  SetModeText(" MB-Flow 2D ");
  for (int n = 1; n <= 20 * InnerIterMax; ++n) {
    FollowGridChange();
    if (!(firstOuter && n == 1)) SetInflowBoundary();
    Equation = 1;
    BlockRange(NoBlocks, false);
    EddyViscosity(CellFirst, CellLast);
    PowerLawCoefficientsActive(SurfStart, SurfEnd);
    // A failed momentum step leaves V unsolved: nothing after it is sound.
    if (!HorizontalMomentumMB(2)) return false;
    PutBackEquationArrays(call);
    SimplePressure();
    if (KEpsilonSolved()) KEpsilonMB();
    PutBackEquationArrays(call);
    bool early = false;
    if (!ReportInner(call, n, early)) return false;
    if (early) break;
  }
  return true;
}

// The pressure of the columns, the hydrostatic stage,
// each column's depth mean set to its depth-averaged cell's velocity, and
// the vertical fluxes.  False when the call ends.
bool HydrostaticStage(WaterSolveCall& call) {
  ForDepthAveragedColumns(ColumnBlocks::Ordinary, [](int top, int da) {
    ForColumnDown(top, [&](int c) { Pres[c] = Pres[da]; });
  });
  BlockRange(NoBlocks - 1, true);
  SetModeText(" MB-Flow 3D-Hystat    ");
  for (int n = 1; n <= InnerIterMax; ++n) {
    Equation = 1;
    EddyViscosity(CellFirst, CellLast);
    PowerLawCoefficientsActive(SurfStart, SurfEnd);
    if (!HorizontalMomentumMB(3)) return false;
    if (KEpsilonSolved()) KEpsilonMB();
    PutBackEquationArrays(call);
  }
  DepthMeansFromDepthAveraged();
  FaceFluxes(SurfStart, SurfEnd);
  for (int c = CellFirst; c <= CellLast; ++c)
    Csource[c] = -(Fflux[Csurfe[c]] - Fflux[Csurfw[c]] + Fflux[Csurfn[c]] - Fflux[Csurfs[c]]);
  ColumnContinuityMB();
  return true;
}

// The constituents on the 3-D cells, and `compres` every
// "P 9"-th outer iteration.
void Constituents(WaterSolveCall& call) {
  ConstituentsMB();
  PutBackEquationArrays(call);
  if (NumberedConcFiles != 0 && MultipleOf(Iter, NumberedConcFiles)) WriteCompres();
}

// The depth-averaged driver's replacement of the 3-D stages; the 3-D faces
// then carry the copied flow (the result file, sediment and constituents
// read their fluxes).
void CopyIntoColumns() {
  ForDepthAveragedColumns(ColumnBlocks::NotNestLevel1, [](int top, int da) {
    ForColumnDown(top, [&](int c) {
      Pres[c] = Pres[da];
      Cvelx[c] = Cvelx[da];
      Cvely[c] = Cvely[da];
      Ckinen[c] = Ckinen[da];
      Cepsilon[c] = Cepsilon[da];
      Cgamma[c] = Cgamma[da];
      Cvelz[c] = 0.0;
    });
  });
  BlockRange(NoBlocks - 1, true);
  FaceFluxes(SurfStart, SurfEnd);
}

// The numbered result file and the `timeo` line when due, both at the end
// of the step: they hold the fields of its time.
void Writes() {
  if (NumberedResults != 0 && MultipleOf(Iter, NumberedResults)) WriteFlowResult(nullptr);
  TimeoRowOfStep();
}

void RunMB(MBStage stage) {
  if (Refused()) return;
  WaterSolveCall call;
  CallHold hold(call);
  call.Req = 0;
  if (!StartOfCall()) return;
  for (bool firstOuter = true;; firstOuter = false) {
    if (SedimentMode == 0) PrintDecision();
    CellFirst = SurfStart = 1;
    CellLast = NoCells;
    SurfEnd = NoSurfaces;
    if (Transient()) NewTimeStep();
    if (!DepthAveragedStage(call, firstOuter)) return;
    if (stage == MBStage::Hydrostatic3D) {
      if (!HydrostaticStage(call)) return;
      if (NoWq > 0) Constituents(call);
    } else {
      CopyIntoColumns();
    }
    Writes();
    if (WaterSolveMBOuterHook) WaterSolveMBOuterHook();
    if (++Iter > iterGlobalMax) return;
  }
}

}  // namespace

void WaterSolveMB() { RunMB(MBStage::Hydrostatic3D); }
void WaterSolveMB2D() { RunMB(MBStage::CopyIntoColumns); }

}  // namespace telvo

// morphology2 reads as its list of steps: its start from the grid, each
// time step from the flow to the balance, and the end.  The steps it shares
// with morphology_tsc are the same calls; its start, pick-up and reports
// are its own.
#include "sediment/morphology2.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "files/restart_files.h"
#include "files/sediment_timeo.h"
#include "files/timeo.h"
#include "files/unstruc.h"
#include "flow/flow_fields.h"
#include "flow/iteration_schedule.h"
#include "flow/water_solve_call.h"
#include "grid/interpolate_variables.h"
#include "model/boogie.h"
#include "model/model.h"
#include "sediment/balance_reports.h"
#include "sediment/bed_change0.h"
#include "sediment/bed_change1.h"
#include "sediment/bed_change3.h"
#include "sediment/bed_layers_multi.h"
#include "sediment/bed_layers_two.h"
#include "sediment/bed_slope_load.h"
#include "sediment/conc_rijn.h"
#include "sediment/mass_balance.h"
#include "sediment/morphology2_steps.h"
#include "sediment/sediment_coefficients.h"
#include "sediment/sediment_flow_step.h"
#include "sediment/sediment_inflow_sources.h"
#include "sediment/sediment_startup.h"
#include "sediment/slide_transfer.h"
#include "sediment/timei_time_step.h"
#include "sediment/transport_formula.h"
#include "solvers/solvers.h"

namespace telvo {

namespace {

int Sizes() { return std::min<int>(NoSizes, Cconc.empty() ? 0 : (int)Cconc.dim(0) - 1); }

double SizeBedChangeTotal() {
  double m = 0.0;
  for (int s = 1; s <= NoSizes && s < BalanceSizes; ++s) m += SizeBedChangeMass[s];
  return m;
}

double SuspendedMassOf(int s) {
  double m = 0.0;
  for (int c = CellFirst; c <= CellLast; ++c) m += 1000.0 * SedimentDensity * Cconc[s][c] * Volume[c];
  return m;
}

// The start of the run; false when no time step follows.
bool Start() {
  stime = 0.0;
  WholeGridRanges();
  ColumnStart = 1, ColumnEnd = NoColumns;
  ResetSedimentBalance();
  ActiveLayerThickness = SlideTopThickness();
  InterpolateVariables();
  ColumnEnd = NoColumns;
  BoogiePrintf("%s", "");
  if (NoTimeoGroups >= 1) CreateTimeo();
  if (NoSizes >= 20) FatalStop(1, "Error- Increase nsm in utsc and recompile\n");
  BoogiePrintf("Relaxation: %lf %lf %lf %lf\n", Relax[1], Relax[4], Relax[5], Relax[6]);
  Morphology2BedFromGrid();
  for (int s = 1; s <= NoSizes && s < BalanceSizes; ++s) SizeInitialBedMass[s] = BedSizeMass(s);
  double volume = 0.0;
  for (int c = CellFirst; c <= CellLast; ++c) volume += Volume[c];
  BoogiePrintf("\n ***** In morphology_tsc **********\n\n");
  BoogiePrintf("Volume of geometry: %e qubic meters\n", volume);
  BoogiePrintf("Bed concentration flags: %d %d %d %d %d %d\n", BedConcFlags[0], BedConcFlags[1], BedConcFlags[2],
               BedConcFlags[3], BedConcFlags[4], BedConcFlags[5]);
  if (BedConcFlags[0] == 2 && !BSedDistrib.empty())
    for (int col = 1; col <= ColumnEnd && col < (int)BSedDistrib.dim(2); ++col)
      for (int s = 0; s < (int)BSedDistrib.dim(1); ++s) BSedDistrib[1][s][col] = 0.0;
  if (!Cconc_old.empty()) Cconc_old.zero();
  Iter = 1;
  return iterGlobalMax >= 1;
}

// The flow drivers report in the first steps, the last, the tenth
// ones below 100 and every "F 53" steps, or always with "F 1" E or D.
void PrintControl() {
  const bool report = PrintLetter == 'E' || PrintLetter == 'D' || Iter < 10 || Iter == iterGlobalMax ||
                      (Iter < 100 && Iter % 10 == 0) || (PrintInterval > 0 && Iter % PrintInterval == 0);
  PrintSkip = report ? 0 : 1;
}

// With grid levels, the cells and faces of the level-0 blocks.
void LevelZeroRanges() {
  if (NoGridLevels <= 0) return;
  for (int b = std::min(NoBlocks, MaxBlockRecords - 1); b >= 1; --b)
    if (Blocks[b].GridLevel == 0) {
      CellFirst = 1, CellLast = Blocks[b].LastCell, SurfStart = 1, SurfEnd = Blocks[b].LastSurface;
      return;
    }
}

void KeepConcentrations() {
  for (int s = 1; s <= Sizes(); ++s)
    for (int c = CellFirst; c <= CellLast; ++c) Cconc_old[s][c] = Cconc[s][c];
}

// The suspended volume of each size, which the rebuild of the bed change
// keeps when it carries the concentrations onto the new cells.
void KeepSuspendedVolumes() {
  for (int s = 1; s <= std::min(Sizes(), 10); ++s) {
    double v = 0.0;
    for (int c = CellFirst; c <= CellLast; ++c) v += Cconc[s][c] * Volume[c];
    SuspVolume[s] = v;
  }
}

// The equations of every size with their sources and the
// pick-up; false when the coefficients failed.
bool AssembleEquations(bool turned) {
  Equation = 7;
  if (NoSizes <= 1)
    SedimentCoefficientsOneSize(SurfStart, SurfEnd);
  else
    SedimentCoefficients(SurfStart, SurfEnd);
  if (turned) RestoreBedVelocities();
  if (ErrorFlag == 1) return false;
  Morphology2TimeTerm();
  if (!Bdischarge.empty()) Bdischarge.zero();
  if (NoSizes <= 1)
    SedimentInflowSourcesOneSize();
  else
    for (int s = 1; s <= Sizes(); ++s) SedimentInflowSources(s);
  if (F111Option == 0) {
    if (SedimentFormula == 'R') concRijn();
    if (SedimentFormula != 0 && std::strchr("AEIMSY", SedimentFormula)) TransportFormula();
  }
  Morphology2LimitConcentrations();
  Morphology2PickUp();
  return true;
}

// `Cf` names each size's concentrations while it is solved, and
// gets its own array back afterwards.
void SolveConcentrations() {
  Array1<double> kept;
  kept.swap(Cf);
  auto solve = [](int s) {
    Cf.alias_row(Cconc, s);
    if (NoSizes <= 1)
      solver();
    else
      solver2(s);
    for (int c = CellFirst; c <= CellLast; ++c)
      if (Cconc[s][c] < 1e-30) Cconc[s][c] = 0.0;
  };
  for (int it = 0; it < SedimentIterations; ++it) {
    SetMessageText("Iter, %d   ", it);
    if (NoSizes <= 1) {
      if (ContinuityVariant == 3) BedSlopeLoad(1);
      solve(1);
      continue;
    }
    for (int s = 1; s <= Sizes(); ++s) {
      if (ContinuityVariant == 1 && it == 1) BedSlopeLoad(s);
      solve(s);
    }
  }
  Cf.release();
  Cf.swap(kept);
}

// The bed change of the chosen variant; false when the rebuild failed.
bool BedChange() {
  if (Hydrostatic == 2) return true;
  switch (BedChangeVariant) {
    case 0: return BedChange0();
    case 1: return BedChange1();
    case 3: return BedChange3();
    default: return true;
  }
}

// After the bed change: the sum of the sizes, the active layer and the
// balance of each size.
void AfterBedChange() {
  for (int c = CellFirst; c <= CellLast; ++c) {
    double sum = 0.0;
    for (int s = 1; s <= Sizes(); ++s) sum += Cconc[s][c];
    Cconc[0][c] = sum;
  }
  if (NoSizes == 1) ActiveLayerFromGrid();
  if (SandSlide >= 1) Morphology2BedFromGrid();
  for (int s = 1; s <= Sizes() && s < BalanceSizes; ++s) {
    SizeBedLayerChange[s] = BedSizeMass(s) - SizeInitialBedMass[s];
    SizeSuspMass2[s] = SuspendedMassOf(s);
  }
}

// One time step; false when it ended the run.
bool TimeStepOfLoop() {
  PrintControl();
  // Its timeo rows carry its own bed-change total.
  BedChangeMass = SizeBedChangeTotal();
  if (NoTimeoGroups > 0) WriteSedimentTimeoRows();
  TimeStepOfTimeiRow();
  // One step advances the time by one time step, whatever the flow driver
  // adds (nothing with "F 68" 2, the multi-block drivers start their own
  // clock): the next row names the time of its bed.
  const double start = stime;
  RunSedimentFlow(ChooseSedimentFlow());
  if (ErrorFlag == 1) return false;
  stime = start + TimeStep;
  LevelZeroRanges();
  if (PressureReset == 1)
    for (int c = CellFirst; c <= CellLast; ++c) Pres[c] = 0.0;
  const bool turned = ContinuityVariant == 1 && NoSizes == 1;
  if (turned) TurnBedVelocities();
  KeepConcentrations();
  if (!AssembleEquations(turned)) return false;
  SolveConcentrations();
  if (VerticalGridVariant < 1)
    BedLayersTwo(ActiveLayerThickness);
  else
    BedLayersMulti(ActiveLayerThickness);
  KeepConcentrations();
  KeepFlowFields(CellFirst, CellLast, true);
  KeepSuspendedVolumes();
  BalanceBeforeBedChange();
  if (!BedChange()) return false;
  if (OutputInterval[0] >= 1 && MultipleOf(Iter, OutputInterval[0])) WriteUnstrucSeries();
  AfterBedChange();
  BedChangeMass = SizeBedChangeTotal();
  if (PrintLetter == 'E' || PrintLetter == 'D') Morphology2ContinuityReport();
  return true;
}

void End() {
  // The bed the run ends with is the one a next step would start from: its
  // row holds the last time's bed.
  if (NoTimeoGroups > 0) WriteSedimentTimeoRows();
  SetModeText("Max time %lf sec.", stime);
  SetMessageText("Sediment calculation finished");
  for (int col = std::max(ColumnStart, 1); col <= ColumnEnd && col < (int)BedMove.dim(0); ++col)
    if (std::fabs(BedMove[col]) > 1e-5) BoogiePrintf("BedMove(%d) = %lg meters\n", col, BedMove[col]);
  BoogiePrintf("Time: %lf seconds\n", stime);
  BoogiePrintf("Continuity: Bedchange %lg (kg), Inflow %lg, Outflow %lg\n", SizeBedChangeTotal(), InflowMass,
               OutflowMass);
  BoogiePrintf("BedMoveDefAbs+Move: %lg %lg (kg)\n", BedMoveDefAbs, BedMoveDefMove);
  BoogiePrintf("Bed outflow move defect: %lf (kg)\n", BedOutflowDefect);
  BoogiePrintf("Susp. volume change defect: %lg (kg)\n", SuspChangeDefect);
  BoogiePrintf(WriteCon2res() == 0 ? "Have written con2res file \n" : "Could not write con2res file \n");
  BoogiePrintf("Grid size: Cells: %d, Surfaces: %d, Points: %d\n", NoCells, NoSurfaces, NoPoints);
  WriteTotalBedChange();
  WriteFlowResult("Written from end of morphology2");
}

}  // namespace

int morphology2() {
  if (Start())
    for (; Iter <= iterGlobalMax; ++Iter)
      if (!TimeStepOfLoop()) return 0;
  End();
  return 0;
}

}  // namespace telvo

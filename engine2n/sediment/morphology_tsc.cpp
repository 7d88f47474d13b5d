// morphology_tsc reads as its list of steps: the start-up, each time step
// from the flow to the reports, and the end of the run.  Each step is a call
// into a file of its own; the driver holds the loop, the time and the order.
#include "sediment/morphology_tsc.h"

#include <omp.h>

#include <algorithm>
#include <cmath>

#include "files/bootime.h"
#include "files/restart_files.h"
#include "files/sediment_timeo.h"
#include "files/unstruc.h"
#include "flow/flow_clock.h"
#include "flow/flow_fields.h"
#include "flow/iteration_schedule.h"
#include "flow/water_solve_call.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/pause.h"
#include "sediment/balance_reports.h"
#include "sediment/bed_change0.h"
#include "sediment/bed_change1.h"
#include "sediment/bed_change3.h"
#include "sediment/bed_change_bound.h"
#include "sediment/bed_layers_multi.h"
#include "sediment/bed_layers_stack.h"
#include "sediment/bed_layers_two.h"
#include "sediment/bed_sed_distribution.h"
#include "sediment/mass_balance.h"
#include "sediment/sediment_flow_step.h"
#include "sediment/sediment_ranges.h"
#include "sediment/sediment_startup.h"
#include "sediment/suspended_assembly.h"
#include "sediment/suspended_solution.h"
#include "sediment/timei_time_step.h"

namespace telvo {

namespace {

// The concentration rows and cells of the current range that the arrays hold.
int LastSize(const Array2<double>& a) { return std::min(NoSizes, (int)a.dim(0) - 1); }
int FirstCell() { return std::max(CellFirst, 1); }
int LastCell(const Array2<double>& a) { return std::min(CellLast, (int)a.dim(1) - 1); }

// The concentrations of the step's start (and their copy after the step).
void KeepConcentrations() {
  for (int s = 1; s <= LastSize(Cconc_old); ++s)
    for (int c = FirstCell(); c <= LastCell(Cconc_old); ++c) Cconc_old[s][c] = Cconc[s][c];
}

// With the pressure reset set, every pressure starts from zero.
void ResetPressure() {
  if (PressureReset != 1) return;
  Pres[0] = 0.0;
  for (int c = FirstCell(); c <= CellLast && c <= NoCells; ++c) Pres[c] = 0.0;
}

// The bed-layer update the run chooses.
void UpdateBedLayers() {
  if (VerticalGridVariant >= 1) {
    BedLayersMulti(ActiveLayerThickness);
    return;
  }
  switch (SedimentMode) {
    case 1: BedSedDistribution(ActiveLayerThickness); break;
    case 2: BedLayersTwo(ActiveLayerThickness); break;
    case 3: BedLayersStack(); break;
    default: break;
  }
}

// The suspended volume of every size and the old values.
void KeepOldValues() {
  for (int s = 1; s <= std::min(LastSize(Cconc), 10); ++s) {
    double v = 0.0;
    for (int c = FirstCell(); c <= LastCell(Cconc); ++c) v += Cconc[s][c] * Volume[c];
    SuspVolume[s] = v;
  }
  KeepConcentrations();
  const int last = std::min(CellLast, NoCells);
  KeepFlowFields(FirstCell(), last, true);
  if (!CinvAp_old.empty() && !CinvAp.empty())
    for (int c = FirstCell(); c <= last; ++c) CinvAp_old[c] = CinvAp[c];
}

// The driver's own time advance (only when no flow driver has
// advanced it), the log line and the bed moves booked on the grid points.
void AdvanceTime(bool flowRan) {
  if (!flowRan) stime += TimeStep;
  BoogiePrintf("Time: %lf seconds\n", stime);
  SetModeText("Morphology_tsc, %lf sec.", stime);
  if (BedMove.empty() || GridPointValues.empty()) return;
  const int ni = std::min((int)GridZ.dim(0), (int)GridPointValues.dim(1));
  const int nj = std::min((int)GridZ.dim(1), (int)GridPointValues.dim(2));
  for (int b = 1; b <= std::min(NoBlocks, MaxBlockRecords - 1); ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.Type != 0 || r.GridLevel != 0) continue;
    for (int i = std::max(r.IFirst, 1); i <= r.ILast && i < ni; ++i)
      for (int j = std::max(r.JFirst, 1); j <= r.JLast && j < nj; ++j) {
        const int c = (int)GridZ[i][j][0];
        if (c <= 0 || c > NoCells) continue;
        const int col = Ccolumn[c];
        if (col < 1 || col >= (int)BedMove.dim(0) || Bcell[col] <= 0) continue;
        const double move = BedMove[col];
        if (!(std::fabs(move) > 1e-12)) continue;
        for (const auto& [a, e] : {std::pair{i, j}, {i - 1, j}, {i, j - 1}, {i - 1, j - 1}})
          GridPointValues[1][a][e] += 0.25 * move;
      }
  }
}

// The bed change of "F 255" where a flow driver runs ("F 68" not
// 2); false when its grid update failed, which ends the run as a flow
// failure does, with every file as it was.
bool BedChange(bool& ran) {
  ran = false;
  if (Hydrostatic == 2) return true;
  bool ok = true;
  switch (BedChangeVariant) {
    case 0: ok = BedChange0(); break;
    case 1: ok = BedChange1(); break;
    case 3: ok = BedChange3(); break;
    default: return true;
  }
  ran = true;
  return ok;
}

// Row 0 holds the sum of the sizes.
void TotalConcentration() {
  const int n = LastSize(Cconc);
  for (int c = FirstCell(); c <= LastCell(Cconc); ++c) {
    double sum = 0.0;
    for (int s = 1; s <= n; ++s) sum += Cconc[s][c];
    Cconc[0][c] = sum;
  }
}

// The time step's reports of the print letter.
void StepReports() {
  if (PrintLetter == 'P') WriteTimingProfile();
  if (PrintLetter == 'E' || PrintLetter == 'D') WriteContinuityReport();
  if (PrintLetter == 'H') WriteBootimeRecord();
}

// One time step; false when it ended the run early.
bool TimeStepOfRun() {
  SedimentStepClock& clock = LastSedimentStep;
  double t = omp_get_wtime();
  auto lap = [&t](double& into) {
    const double now = omp_get_wtime();
    into = now - t;
    t = now;
  };
  // The profile of "F 1" P tells the slots this step sets from the others.
  ClearClockSlots(34, 52);
  PrintDecision();
  if (NoTimeoGroups > 0) WriteSedimentTimeoRows();
  KeepConcentrations();
  TimeStepOfTimeiRow();
  // One step advances the time by one time step, whatever the flow drivers
  // and passes add themselves.
  const double start = stime;
  bool flowRan = false;
  if (!SedimentFlowStep(flowRan)) return false;
  if (flowRan) stime = start + TimeStep;
  ResetPressure();
  SelectSedimentBlocks();
  lap(clock.flow);
  if (PrintLetter == 'P') OmpTime[34] = omp_get_wtime();
  if (!AssembleSuspendedSediment()) return false;
  lap(clock.assembly);
  if (!SolveSuspendedSediment()) return false;
  lap(clock.solve);
  if (PrintLetter == 'P') OmpTime[35] = omp_get_wtime();
  UpdateBedLayers();
  if (!BedChangeWithinBound()) return false;
  lap(clock.bed);
  if (PrintLetter == 'P' || PrintLetter == 'D') OmpTime[36] = omp_get_wtime();
  KeepOldValues();
  BalanceBeforeBedChange();
  PausePoint(12, "PauseFlag = 12");
  bool bedChanged = false;
  if (!BedChange(bedChanged)) return false;
  // A bed change takes the place of the driver's own time step, except that
  // the time still advances once when no flow driver did.
  if (!bedChanged)
    AdvanceTime(flowRan);
  else if (!flowRan)
    stime += TimeStep;
  if (OutputInterval[0] > 0 && MultipleOf(Iter, OutputInterval[0])) WriteUnstrucSeries();
  TotalConcentration();
  BalanceAfterBedChange();
  StepReports();
  if (Hydrostatic == 2 && NumberedResults != 0 && MultipleOf(Iter, NumberedResults)) WriteFlowResult(nullptr);
  lap(clock.balance);
  return true;
}

void EndOfRun() {
  // The bed the run ends with is the one a next step would start from: its
  // row, by the rule of a step's rows, holds the last time's bed.
  if (NoTimeoGroups > 0) WriteSedimentTimeoRows();
  SetMessageText("Sediment calculation finished");
  WriteEndReport();
  if (WriteCon2res() == 0) {
    BoogiePrintf("Have written con2res file \n");
  } else {
    BoogiePrintf("Could not write con2res file \n");
    // The run goes on to its result, but does not end as a success.
    ErrorFlag = 1;
  }
  WriteTotalBedChange();
  WriteFlowResult("Written from end of morphology");
  if (PrintLetter == 'H') CloseBootimeo();
  SedimentBusyFlag = 0;
}

}  // namespace

void morphology_tsc() {
  SedimentStartup();
  // Without a time step the flow still starts as the first step would start
  // it (the drivers then run no iteration): the result the run ends with
  // holds the field that a run of steps starts from, which a later run reads
  // back to go on from it.
  if (iterGlobalMax < 1) {
    bool flowRan = false;
    if (!SedimentFlowStep(flowRan)) return;
  }
  for (; Iter <= iterGlobalMax; ++Iter) {
    if (!TimeStepOfRun()) return;
    if (MorphologyStepHook) MorphologyStepHook();
  }
  EndOfRun();
}

}  // namespace telvo

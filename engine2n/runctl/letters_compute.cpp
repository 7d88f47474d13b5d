// Run letters C, S and W: the computations of the initial run.  The initial
// run holds the start guard and calls *timei first* before each of them.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "control/dataset_registry.h"
#include "model/boogie.h"
#include "model/model.h"
#include "runctl/compute_refusals.h"
#include "runctl/compute_threads.h"
#include "runctl/startup.h"
#include "sediment/morphology_tsc.h"
#include "sediment/sediment_startup.h"
#include "wq/water_quality_solve.h"

namespace telvo {

namespace {

// "G 25": only the flagged blocks are active; the ranges run from the first
// flagged block's starts to the last one's ends.  A list without a flag 1
// leaves CellFirst at 0, every block inactive and the other ranges as they were.
void SelectG25Blocks() {
  const int blocks = std::min(NoBlocks, MaxBlockRecords - 1);
  for (int b = 1; b <= blocks; ++b) Blocks[b].Active = 0;
  const int listed = std::min(NoG25Blocks, MaxBlockRecords - 1);
  int cellFirst = 0;
  for (int i = 1; i <= listed; ++i) {
    if (G25BlockFlags[i] != 1) continue;
    BlockRecord& b = Blocks[i];
    if (cellFirst == 0) {
      cellFirst = b.FirstCell;
      SurfStart = b.FirstSurface;
      ColumnStart = b.FirstColumn;
    }
    b.Active = 1;
    CellLast = b.LastCell;
    SurfEnd = b.LastSurface;
    ColumnEnd = b.LastColumn;
  }
  CellFirst = cellFirst;
}

// No iteration (no time step in a sediment run) may be what the user wants:
// the start field as a result.  But it must not pass for a computation: said
// once a run in `boogie` and on standard error, by whichever letter comes
// first.
void TellNoIteration() {
  static int toldInRun = -1;
  if (iterGlobalMax != 0 || toldInRun == RunNumber) return;
  toldInRun = RunNumber;
  BoogieAndTerminal("K 1 is 0: no iteration; result holds the start field");
}

// A surface source with a discharge of a constituent the run computes, but
// no cell, releases nothing: the run goes on as the file says, and says so
// once a run, by whichever computing letter comes first.  Its release is a
// one-off of a transient run's first step.
void TellSourcesWithoutCells() {
  static int toldInRun = -1;
  if (toldInRun == RunNumber || NoWq < 1 || !(TimeStep > 1e-8)) return;
  toldInRun = RunNumber;
  for (int r = 0; r < NoSurfSourceRecords; ++r) {
    const SurfSource& s = SurfSources[r];
    if (s.NoCells > 0 || !(std::fabs(s.Discharge) > 1e-20) || s.Component < 0 || s.Component >= NoWq) continue;
    char line[200];
    std::snprintf(line, sizeof line,
                  "Warning: surface source %d has a discharge of %g kg/s of constituent %d but no cell: it releases "
                  "nothing",
                  r, s.Discharge, s.Component);
    BoogieAndTerminal(line);
  }
}

// The initial run has made these checks before its first letter
// (RefuseLettersBySettings); they hold here for a caller that runs the
// letters itself (the driver refuses the flux-based levels of a steady run
// itself).
int LetterW() {
  if (const SettingsRefusal r = LetterSettingsRefusal('W'); r.code != 0 && r.stop)
    FatalStop(r.code, "%s", r.text.c_str());
  if (NoG25Blocks > 0) SelectG25Blocks();
  // Without a driver no start field is made: the letters have said so.
  const FlowDriver d = LetterWDriverChoice();
  if (d != FlowDriver::None) TellNoIteration();
  TellSourcesWithoutCells();
  RunFlowDriver(d);
  return 0;
}

// The letter sets the busy flag without testing it: the initial run is the
// only computation while the letters run.
int LetterS() {
  RefuseDoubleSedimentInflow();
  if (RefuseSedimentGroupsWithoutFaces()) return 0;
  TellNoIteration();
  TellSourcesWithoutCells();
  SedimentBusyFlag = 1;
  morphology_tsc();
  SedimentBusyFlag = 0;
  return 0;
}

int LetterC() {
  RefuseDoubleSedimentInflow();
  TellSourcesWithoutCells();
  WqBusyFlag = 1;
  WaterQualitySolve();
  WqBusyFlag = 0;
  return 0;
}

}  // namespace

TELVO_REGISTER(SetLetterAction('W', LetterW));
TELVO_REGISTER(SetLetterAction('S', LetterS));
TELVO_REGISTER(SetLetterAction('C', LetterC));
TELVO_REGISTER((TimeiFirstRoutine = TimeiFirst, true));

}  // namespace telvo

// Run letters C, S and W: the computations of the initial run.  The initial
// run holds the start guard and calls *timei first* before each of them.
#include <algorithm>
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

// The initial run has made these checks before its first letter
// (RefuseLettersBySettings); they hold here for a caller that runs the
// letters itself (the driver refuses the flux-based levels of a steady run
// itself).
int LetterW() {
  if (const SettingsRefusal r = LetterSettingsRefusal('W'); r.code != 0 && r.stop)
    FatalStop(r.code, "%s", r.text.c_str());
  if (NoG25Blocks > 0) SelectG25Blocks();
  TellNoIteration();
  RunFlowDriver(LetterWDriverChoice());
  return 0;
}

// The letter sets the busy flag without testing it: the initial run is the
// only computation while the letters run.
int LetterS() {
  RefuseDoubleSedimentInflow();
  if (RefuseSedimentGroupsWithoutFaces()) return 0;
  TellNoIteration();
  SedimentBusyFlag = 1;
  morphology_tsc();
  SedimentBusyFlag = 0;
  return 0;
}

int LetterC() {
  RefuseDoubleSedimentInflow();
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

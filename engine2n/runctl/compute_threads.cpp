#include "runctl/compute_threads.h"

#include <cstdio>
#include <string>

#include "control/dataset_registry.h"
#include "control/kread.h"
#include "files/timei.h"
#include "flow/water_solve.h"
#include "flow/water_solve_fast.h"
#include "flow/water_solve_mb.h"
#include "flow/water_solve_multilevel.h"
#include "model/boogie.h"
#include "model/folder_lock.h"
#include "model/model.h"
#include "model/pause.h"
#include "model/threads.h"
#include "runctl/nothing_computed.h"
#include "runctl/output_notes.h"
#include "runctl/start_lines_unused.h"
#include "sediment/morphology_tsc.h"
#include "wq/water_quality_solve.h"

namespace telvo {

namespace {

// The argument of an entry whose starter took the start guard for it.
int GuardHandedOver = 0;

// Holds the start guard for one start and gives it back on every way out
// (a fatal stop ends the process, which needs no release).  An entry started
// by StartHoldingGuard finds the guard taken for it already.
class GuardHold {
 public:
  explicit GuardHold(void* argument)
      : handed_(argument == &GuardHandedOver), held_(handed_ || TakeComputationGuard()) {}
  ~GuardHold() {
    // The starter held the case folder for the entry too.
    if (handed_) ReleaseCaseFolder();
    if (held_) ReleaseComputationGuard();
  }
  GuardHold(const GuardHold&) = delete;
  GuardHold& operator=(const GuardHold&) = delete;
  bool held() const { return held_; }

 private:
  bool handed_, held_;
};

// What every entry does before its own steps: the engine's thread count and
// pause points hold on this thread, and nothing runs without the cell list.
bool EntryReady() {
  ApplyEngineThreadCount();
  MarkEngineWorker();
  if (Cvelx.empty()) {
    SetMessageText(" Error in array allocation       ");
    return false;
  }
  return true;
}

int ReadEntryInputs(EntryInputs inputs) { return EntryInputsRoutine ? EntryInputsRoutine(inputs) : inputs(); }

// The sediments' inputs: the inflow may come from `timei` or from the M data
// sets, not from both.
int SedimentInputs() {
  if (const int refused = TimeiFirst(); refused > 0) return refused;
  RefuseDoubleSedimentInflow();
  return 0;
}

}  // namespace

bool TakeComputationGuard() {
  if (ComputationRunning.exchange(1) != 0) return false;
  ++RunNumber;
  return true;
}

void ReleaseComputationGuard() { ComputationRunning.store(0); }

int TimeiFirst() {
  if (TimeStep > 1e-8) return ReadTimei();
  // A steady start uses no time series: nothing of an earlier transient
  // start may stay switched on.
  ClearTimei();
  return 0;
}

// One line, naming both places, so that the user finds the one to remove.
std::string DoubleSedimentInflowRefusal() {
  if (!(SedimentMode > 0 && TimeiSedFlag > 0 && NoM > 0)) return "";
  const int line = FirstLineOfLetter('M');
  char where[64] = "";
  if (line > 0) std::snprintf(where, sizeof where, " (the first on line %d of control)", line);
  return std::string("Error: Sediment inflow can not be specified in both the timei file and on the M data sets in "
                     "the control file: remove it from timei or the M data sets") +
         where + "\n";
}

void RefuseDoubleSedimentInflow() {
  if (const std::string why = DoubleSedimentInflowRefusal(); !why.empty()) FatalStop(-6, "%s", why.c_str());
}

DischargeRule DriverDischargeRule(FlowDriver d) {
  return d == FlowDriver::WaterSolveFast ? DischargeRule::Fast : DischargeRule::Current;
}

DischargeRule SedimentDischargeRule() { return FastSolver > 0 ? DischargeRule::Fast : DischargeRule::Current; }

bool RefuseGroupsWithoutFaces(DischargeRule rule) {
  const std::string why = GroupsWithoutFacesRefusal(rule);
  if (why.empty()) return false;
  BoogiePrintf("%s\n", why.c_str());
  SetMessageText("%s", why.c_str());
  ErrorFlag = 1;
  return true;
}

bool RefuseSedimentGroupsWithoutFaces() { return RefuseGroupsWithoutFaces(SedimentDischargeRule()); }

void RunFlowDriver(FlowDriver d) {
  if (d == FlowDriver::None) return;
  // The flag tells of this computation only.
  ErrorFlag = 0;
  if (RefuseGroupsWithoutFaces(DriverDischargeRule(d))) return;
  // Some drivers leave without clearing the flag; it is cleared again here.
  WaterflowBusy = 1;
  switch (d) {
    case FlowDriver::WaterSolve: WaterSolve(); break;
    case FlowDriver::WaterSolveFast: WaterSolveFast(); break;
    case FlowDriver::WaterSolveMB: WaterSolveMB(); break;
    case FlowDriver::WaterSolveMB2D: WaterSolveMB2D(); break;
    case FlowDriver::WaterSolveMultiLevel: WaterSolveMultiLevel(); break;
    case FlowDriver::None: break;
  }
  WaterflowBusy = 0;
}

void WaterFlowThread(void* argument) {
  GuardHold guard(argument);
  if (!guard.held() || !EntryReady()) return;
  if (ReadEntryInputs(TimeiFirst) > 0) return;
  if (const char* refused = WaterFlowSettingsRefusal()) FatalStop(-7, "%s", refused);
  TellCommandComputingNothing('W');
  TellStartLinesUnusedByCommand('W');
  TellComputationNotes('W', false);
  // The command makes no "G 25" block selection: each driver sets its ranges.
  RunFlowDriver(EntryDriverChoice());
}

const char* WaterFlowSettingsRefusal() {
  if (SedimentMode != 0) return "Error in control file: Remove the F 37 data set when computing the water flow only\n";
  return nullptr;
}

void SedimentThread(void* argument) {
  GuardHold guard(argument);
  if (!guard.held() || !EntryReady()) return;
  if (SedimentBusyFlag == 1) return;
  if (ReadEntryInputs(SedimentInputs) > 0) return;
  if (RefuseSedimentGroupsWithoutFaces()) return;
  TellCommandComputingNothing('S');
  TellComputationNotes('S', false);
  SedimentBusyFlag = 1;
  morphology_tsc();
  SedimentBusyFlag = 0;
}

void WaterQualityThread(void* argument) {
  GuardHold guard(argument);
  if (!guard.held() || !EntryReady()) return;
  if (WqBusyFlag == 1) return;
  if (ReadEntryInputs(TimeiFirst) > 0) return;
  TellCommandComputingNothing('C');
  TellStartLinesUnusedByCommand('C');
  TellComputationNotes('C', false);
  // The flag tells of this computation only.
  ErrorFlag = 0;
  WqBusyFlag = 1;
  WaterQualitySolve();
  WqBusyFlag = 0;
}

bool StartHoldingGuard(ThreadEntry entry) {
  if (StartDetachedThread(entry, &GuardHandedOver)) return true;
  ReleaseCaseFolder();
  ReleaseComputationGuard();
  return false;
}

}  // namespace telvo

// The compute threads of the Compute menu (Waterflow, Sediments,
// Waterquality), the start guard that lets one computation run at a time,
// *timei first* and the run of a flow driver, shared with the run letters.
#pragma once

#include <string>

#include "discret/group_discharge.h"
#include "model/threads.h"
#include "runctl/driver_choice.h"

namespace telvo {

// Thread entries.  Each returns at once while another computation holds the
// start guard; the argument is null, or StartHoldingGuard's mark that the
// guard is taken for this entry already.
void WaterFlowThread(void*);
void SedimentThread(void*);
void WaterQualityThread(void*);

// The start guard (`ComputationRunning`): taken by exchange, so that of two
// starts only one gets it.  Each take starts a run (`RunNumber`).
bool TakeComputationGuard();
void ReleaseComputationGuard();

// The desktop's start of a computation: the caller has taken the start guard
// (so it knows at once whether another computation runs) and the hold of the
// case folder (HoldCaseFolder: no other program computes there), and hands
// both to the entry on a new detached thread, which gives them back when it
// ends.  False, with both given back, when no thread could be started.
bool StartHoldingGuard(ThreadEntry entry);

// *timei first*: in a transient computation reads `timei` (its result);
// otherwise clears the rows, the monitor sets and both flags and returns 0.
int TimeiFirst();

// What an entry reads and checks before it computes (*timei first*; for the
// sediments also the inflow given twice): above 0 when the computation does
// not start.  The entry runs it through `EntryInputsRoutine` when one is set:
// a program that goes on after a refused input (the desktop) takes the
// reading's fatal stops back there.  Unset, the inputs are read as they are
// and a refusal ends the process.
using EntryInputs = int (*)();
inline int (*EntryInputsRoutine)(EntryInputs inputs) = nullptr;

// The Waterflow command's own check of the settings: the text of its stop
// (-7) when "F 37" is given (the sediment run computes the flow itself),
// else null.
const char* WaterFlowSettingsRefusal();

// Sediment inflow given both by `timei` rows and by M data sets is refused
// (exit -6) before a sediment computation starts; the refusal's text, ""
// when the inflow is given once.
void RefuseDoubleSedimentInflow();
std::string DoubleSedimentInflowRefusal();

// The rule by which a driver takes the groups' discharges.
DischargeRule DriverDischargeRule(FlowDriver d);
// The rule by which a sediment run's steps take the groups' discharges.
DischargeRule SedimentDischargeRule();

// Made by the flow and sediment entries once `timei` is read (the letters W
// and S, and the desktop's Waterflow and Sediments): a group with a
// discharge and no face to take it (GroupsWithoutFacesRefusal, by the
// discharge rule of the computation) ends the computation before it starts,
// as a computation that fails: its line in `boogie`, the status text,
// `ErrorFlag` 1; true then.  The initial run has made it before its first
// letter that writes already.
bool RefuseGroupsWithoutFaces(DischargeRule rule);
bool RefuseSedimentGroupsWithoutFaces();

// Runs the driver on this thread with `WaterflowBusy` set around it and
// `ErrorFlag` cleared before it; a group with a discharge and no face to
// take it refuses the computation first (RefuseGroupsWithoutFaces).
void RunFlowDriver(FlowDriver d);

}  // namespace telvo

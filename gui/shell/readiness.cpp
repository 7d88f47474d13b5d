#include "gui/shell/readiness.h"

#include "gui/dialogs/cwarning.h"
#include "model/alloc.h"
#include "model/runstate.h"

namespace telvo {

bool EngineReady() {
  return InitDoneFlag.load() == 1 && ReadBusyFlag.load() == 0 && GridBuildBusy.load() == 0 && CellListArraysReady();
}

void UpdateWhenEngineReady(CommandState& state) { state.enabled = EngineReady(); }

void UpdateWhenControlRead(CommandState& state) { state.enabled = InitDoneFlag.load() == 1; }

// A computation held at a pause point still holds its arrays: an edit there
// would change the grid or the fields under its feet when Go lets it go on.
bool ComputationBusy() { return ComputationRunning.load() != 0; }

bool RefusedWhileComputing() {
  if (!ComputationBusy()) return false;
  ShowWarning("A computation is running; try again when it has finished");
  return true;
}

}  // namespace telvo

// When the interface may touch the engine's arrays.  Every command and plot
// that reads or changes them asks these first.
#pragma once

#include "gui/shell/router.h"

namespace telvo {

// The control file has been read, the cell-list arrays exist, and neither a
// file read nor a build of the cell list is under way.
bool EngineReady();

// Menu updates: enabled while EngineReady() holds / once `control` is read.
void UpdateWhenEngineReady(CommandState& state);
void UpdateWhenControlRead(CommandState& state);

// True while a computation (or the initial run) works, also while it is
// held at a pause point.
bool ComputationBusy();

// For commands that read or change the engine's arrays: while
// ComputationBusy() shows the warning "A computation is running; try again
// when it has finished" and returns true (the command then does nothing).
bool RefusedWhileComputing();

}  // namespace telvo

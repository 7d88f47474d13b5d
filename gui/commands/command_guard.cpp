/*
 * Ties the one-computation guard to a scope.
 */
#include "gui/commands/command_guard.h"

#include "gui/dialogs/cwarning.h"
#include "runctl/compute_threads.h"

namespace telvo {

CommandGuard::CommandGuard() : held_(TakeComputationGuard()) {
  if (!held_) ShowWarning(ComputationRunningText);
}

CommandGuard::~CommandGuard() {
  // A refused command must leave the guard with its actual holder.
  if (held_) ReleaseComputationGuard();
}

}  // namespace telvo

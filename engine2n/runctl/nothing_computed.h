// The run letters of "F 2" and the commands of the Compute menu that compute
// nothing of what a user expects of them under the settings in force: W and
// Waterflow without a flow driver for their "F 68", S and Sediments whose
// time steps run none for theirs, the flow and the
// sediments on the blocks of a "G 25" that flags none, a time-dependent C
// and the commands without an iteration ("K 1" 0), E without a constituent,
// N without "F 248" 1, G without "F 262" 1, V without `geodata`.  They run as
// they always have; a warning says so at the start, before anything is
// written, once a run, in `boogie` and on standard error, and the desktop
// shows the same words (TakeNothingComputed), so that no such run passes for
// a computation.
#pragma once

#include <string>
#include <vector>

namespace telvo {

// Letter W's words (`runLetter`), or the Waterflow command's, when the driver
// choice of "F 170", "F 152" and "F 68" runs no flow driver; "" when one runs.
std::string NoFlowDriverNote(bool runLetter);

// The warnings of the letters of "F 2" that run (up to an X), in the order
// of their first place.
std::vector<std::string> LettersComputingNothing();

// The warnings of the command of computation `computation` ('W' Waterflow,
// 'S' Sediments, 'C' Waterquality).
std::vector<std::string> CommandComputingNothing(char computation);

// Said before the first letter runs, and by a command at its start (after
// its own read of `timei`): each line once a run, kept for the desktop.
void TellLettersComputingNothing();
void TellCommandComputingNothing(char computation);

// The lines said since the last take, in the order said: the desktop shows
// them when the run or the command has ended.
std::vector<std::string> TakeNothingComputed();

}  // namespace telvo

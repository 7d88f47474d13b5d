// The start lines of `control` that no computation of a run starts from:
// the start profiles of the constituents (G 40, G 41), which every flow start
// lays on the cells, and the start values of the flow (the last G 18), which
// only the first flow start of a process takes.  A time-dependent water
// quality sets its constituents to 0 after its start, a letter W without a
// flow driver starts nothing, and a result read by R before any start leaves
// the flow of the later ones as read.  Where every computation of the run is
// of such a kind, each line that the settings would use is said not to be,
// with the reason, once a run, in `boogie` and on standard error; nothing
// is refused.  (A line the settings leave unused is said when the file is
// read: control/start_profile_notes.cpp.)
#pragma once

#include <string>
#include <vector>

namespace telvo {

// For the letters of "F 2" (up to an X), in the order of their first place.
std::vector<std::string> StartLinesUnusedByLetters();
// For the command of computation `computation` ('W' Waterflow, 'C'
// Waterquality; the sediments start the flow).
std::vector<std::string> StartLinesUnusedByCommand(char computation);

// Said before the first letter runs, and by a command at its start.
void TellStartLinesUnusedByLetters();
void TellStartLinesUnusedByCommand(char computation);

}  // namespace telvo

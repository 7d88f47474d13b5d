// The outputs the run letters of "F 2" may write, looked at before the first
// letter runs: an output whose write would change what an input of another
// kind holds (`result` a link to `unstruc`) ends the run there, before
// anything is computed or replaced, instead of at its write after a
// computation and other files were written.
#pragma once

#include <string>

namespace telvo {

// Checks every fixed-name output that a letter of the run letters may write
// (under any setting: a computation's dumps and exports included) as its
// writer writes it (input_files.h).  A refusal ends the process with -3 and
// "cannot open file 'result' ('result' shares the file 'unstruc' with
// 'unstruc', an input of this case)" as the status text and the last line of
// `boogie`.  The numbered series are not looked at: their writers take a
// name that does not exist yet.
void RefuseOutputsOverInputs();

// The same look for the outputs of `letters` (run letters, at most ten): ""
// when each may be written, else the refusal of the first that may not,
// "cannot open file 'result' (...)".  The desktop's Compute commands ask it
// with their letter before they start.
std::string OutputsOverInputsRefusal(const char* letters);

}  // namespace telvo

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

// True when run letter `letter`, run under the settings in force, may write
// the file that the input `input` reads, under its name or through a link
// (`bedres` a link to `bedres.t`, `result` to a numbered copy not made yet):
// M the result file and, in the text layout with bed data (the bed arrays of
// "F 37" and, unless `columnsMayBeNumbered`, the bed columns numbered now),
// `bedres.t`; W the
// same where its driver writes a result (a steady run or "F 221" 1 at
// convergence, the numbered and debug writes of "P 10", "P 15" and "F 183")
// and the numbered `compres` of "P 9"; S the result file, `bedres.t`,
// `con2res` and the numbered `compres`; E `compres` (with constituents), F
// `con2res`.  No letter writes `fracres`, `geodata`, `wlinit`, `timei` or
// `vegdata`, nor C (its rows go to `timeo`), H (the grid files), N, I, V, G,
// O, R, U or Y any of these inputs.
bool LetterMayWrite(char letter, const char* input, bool columnsMayBeNumbered = true);

// The same look for the outputs of `letters` (run letters, at most ten): ""
// when each may be written, else the refusal of the first that may not,
// "cannot open file 'result' (...)".  The desktop's Compute commands ask it
// with their letter before they start.
std::string OutputsOverInputsRefusal(const char* letters);

}  // namespace telvo

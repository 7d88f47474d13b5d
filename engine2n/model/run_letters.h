// The run letters of "F 2" while the initial run carries them out: the letter
// that runs now, and those that follow it in this run.  A reader that tells
// what the run will do with what it read (the discharge groups of `unstruc`,
// which letter Y maps anew) asks here; a read outside the letters (a command
// of the desktop) is followed by none.
#pragma once

#include <string>

namespace telvo {

// The letters' loop notes each letter before it runs (pass from 1, position
// 0 to 9 of `RunChoice`) and the end of the loop, on every way out.
void NoteRunLetter(int pass, int position);
void NoteRunLettersEnded();

// The letters that act after the one running, in order over the rest of its
// pass and the next pass when "F 20" asks for one (the passes after it
// repeat it): only C to Y act, U only in the first pass, and nothing runs
// after an X, which ends the process.  Empty outside the letters.
std::string RunLettersToFollow();

}  // namespace telvo

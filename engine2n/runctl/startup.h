// Engine start-up, the initial run and the loop of the run letters of "F 2"
// (their table: letter_table.h).
#pragma once

#include <string>

#include "runctl/letter_table.h"

namespace telvo {

int StartEngine();
void ClearArrayPointers();
void InitialRunThread(void*);
void InitialRun();
// Blocks until the initial-run thread has returned (on every path).
void WaitForInitialRun();
// The same question without waiting: true once the initial-run thread has
// returned (or could not be started).  The interface polls it.
bool InitialRunEnded();

// The letters' loop of the initial run; false when it ended early.
bool RunLetters();

// Set before StartEngine by a program that goes on after the letters'
// outputs are refused (letter_outputs.h) instead of ending: it is asked in
// RefuseOutputsOverInputs' place and returns non-zero, the reason told, to
// end the initial run early.  Null: RefuseOutputsOverInputs ends the
// process.
inline int (*LetterOutputsRoutine)() = nullptr;

// Set before StartEngine by a program that may only look at the case (the
// desktop program in a folder it cannot write): the initial run reads
// `control` and makes the arrays, runs no letter, and ends early with this
// text as the status text.  Empty: the letters run.
inline std::string InitialRunLettersRefusal;

}  // namespace telvo

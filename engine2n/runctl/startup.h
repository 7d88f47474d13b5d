// Engine start-up, the initial run and the table of run letters of "F 2".
#pragma once

#include <string>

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

// One action per run letter.  An action returns 0 to go on with the letters,
// or non-zero to end the initial run early (a failed read, a failed build).
using LetterAction = int (*)();
struct LetterEntry {
  LetterAction action = nullptr;  // null: the letter does nothing (yet)
  bool firstPassOnly = false;     // U: only in the first pass over the letters
  bool timeiFirst = false;        // C, S, W: *timei first* before the action
};
extern LetterEntry LetterTable[128];
// Installs a letter's action; used at file scope by the module that builds it:
//   TELVO_REGISTER(SetLetterAction('Y', LetterY));
bool SetLetterAction(char letter, LetterAction action);
// *timei first*: installed by the time-series reader; a result above 0 ends
// the initial run early.  Not installed: nothing is read.
inline int (*TimeiFirstRoutine)() = nullptr;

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

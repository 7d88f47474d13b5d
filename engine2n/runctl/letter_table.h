// The table of run letters of "F 2": one action per letter, installed by the
// module that builds it.  The letters' loop (startup.h) runs them; the checks
// made ahead of them (compute_refusals.h) ask which letters act in a pass.
#pragma once

namespace telvo {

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

}  // namespace telvo

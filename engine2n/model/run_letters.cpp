#include "model/run_letters.h"

#include <atomic>

#include "model/settings_run.h"

namespace telvo {

namespace {

// Written by the initial-run thread only; a command of the desktop that
// reads while no letter runs finds -1.
std::atomic<int> LetterPass{-1}, LetterPosition{-1};

}  // namespace

void NoteRunLetter(int pass, int position) {
  LetterPass = pass;
  LetterPosition = position;
}

void NoteRunLettersEnded() {
  LetterPass = -1;
  LetterPosition = -1;
}

std::string RunLettersToFollow() {
  const int pass = LetterPass, position = LetterPosition;
  std::string letters;
  if (pass < 1 || position < 0) return letters;
  // The passes after the next repeat it.
  const int last = RunRepeats < pass + 1 ? RunRepeats : pass + 1;
  for (int p = pass; p <= last; ++p)
    for (int n = p == pass ? position + 1 : 0; n < 10; ++n) {
      const char c = RunChoice[n];
      if (c < 'C' || c > 'Y' || (c == 'U' && p > 1)) continue;
      if (c == 'X') return letters;
      letters += c;
    }
  return letters;
}

}  // namespace telvo

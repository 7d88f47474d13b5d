#include "runctl/letter_table.h"

#include "model/boogie.h"

namespace telvo {

namespace {

int LetterX() { FatalStop(0); }

}  // namespace

LetterEntry LetterTable[128] = {};

bool SetLetterAction(char letter, LetterAction action) {
  LetterTable[(unsigned char)letter & 127].action = action;
  return true;
}

// The letters that are not built yet keep a null action; X ends the process.
static const bool LetterTableReady = [] {
  LetterTable[(int)'U'].firstPassOnly = true;
  LetterTable[(int)'C'].timeiFirst = true;
  LetterTable[(int)'S'].timeiFirst = true;
  LetterTable[(int)'W'].timeiFirst = true;
  LetterTable[(int)'X'].action = LetterX;
  return true;
}();

}  // namespace telvo

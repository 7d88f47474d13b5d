// Run letters of "F 2" for the result file: M writes it, R reads it back.
#include <cstdio>

#include "control/dataset_registry.h"
#include "files/result_file.h"
#include "model/boogie.h"
#include "model/model.h"
#include "runctl/startup.h"

namespace telvo {

namespace {

// A result file that cannot be written ends the process, as for every engine
// write.
int LetterM() {
  std::snprintf(ResultTitle, sizeof ResultTitle, "Written from initial");
  WriterBusyFlag = 1;
  const int r = WriteResultFile();
  WriterBusyFlag = 0;
  if (r < 0) FatalExit(r);
  return 0;
}

// A missing `result`, or one of another cell list, ends the run letters
// like a failed grid read; a broken `resultb` ends the process.
int LetterR() {
  ReadBusyFlag = 1;
  const int r = readres();
  if (r == -3 || r == -4) FatalStop(r);
  // The view switches are released on every way out, as after letter U.
  ReadBusyFlag = 0;
  return r < 0 ? 1 : 0;
}

}  // namespace

TELVO_REGISTER(SetLetterAction('M', LetterM));
TELVO_REGISTER(SetLetterAction('R', LetterR));

}  // namespace telvo

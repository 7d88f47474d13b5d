// Run letters E, F and O of "F 2": the concentration and restart files.  A
// write that fails ends the run letters as a failed grid read does (the
// status text names the file); a restart file that does not fit the run ends
// the process with its reader's code.
#include "control/dataset_registry.h"
#include "files/restart_files.h"
#include "model/boogie.h"
#include "model/runstate.h"
#include "runctl/startup.h"

namespace telvo {

namespace {

// Without constituents E writes nothing (-1) and the letters go on.
int LetterE() {
  WriterBusyFlag = 1;
  const int r = WriteCompres();
  WriterBusyFlag = 0;
  return r == 1 ? 1 : 0;
}

int LetterF() {
  WriterBusyFlag = 1;
  const int r = WriteCon2res();
  WriterBusyFlag = 0;
  return r == 1 ? 1 : 0;
}

// A missing `fracres` (2) is no failure; a line outside the grid (88) ends
// the letters.
int LetterO() {
  ReadBusyFlag = 1;
  const int r = ReadCompresCon2res();
  if (r < 0) FatalStop(r);
  ReadBusyFlag = 0;
  return r == 88 ? 1 : 0;
}

}  // namespace

TELVO_REGISTER(SetLetterAction('E', LetterE));
TELVO_REGISTER(SetLetterAction('F', LetterF));
TELVO_REGISTER(SetLetterAction('O', LetterO));

}  // namespace telvo

// Run letters of "F 2" for the grid file: U reads `unstruc` (first pass only),
// H writes it.
#include "control/dataset_registry.h"
#include "files/unstruc.h"
#include "model/boogie.h"
#include "model/model.h"
#include "runctl/startup.h"

namespace telvo {

namespace {

int LetterU() {
  ReadBusyFlag = 1;
  const int r = ReadUnstrucFile();
  // The view switches are released on every way out, also after a failure.
  ReadBusyFlag = 0;
  if (r >= 0) return 0;
  if (r == -58)
    SetMessageText(" Error in x or y values in koomin file       ");
  else if (r == -54)
    SetMessageText(" Error on 2nd integer, G 1 data set ");
  else if (r == -55)
    SetMessageText(" Error on 1st integer, G 1 data set ");
  else if (r == -7)
    SetMessageText(" Error in grid generation, see boogie ");
  else
    SetMessageText(" Error reading unstruc file  ");
  return 1;
}

// A grid file that cannot be written is a refusal, not a skipped letter: the
// status text names the file, and the stop puts it into `boogie` and on the
// terminal.  (A write that fails has already stopped inside the writer.)
int LetterH() {
  WriterBusyFlag = 1;
  const int r = WriteUnstrucFile();
  WriterBusyFlag = 0;
  if (r < 0) FatalStop(-3, "%s\n", GetMessageText().c_str());
  return 0;
}

}  // namespace

TELVO_REGISTER(SetLetterAction('U', LetterU));
TELVO_REGISTER(SetLetterAction('H', LetterH));

}  // namespace telvo

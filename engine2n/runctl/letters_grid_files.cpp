// Run letters of "F 2" for the grid file: U reads `unstruc` (first pass only),
// H writes it.
#include "control/dataset_registry.h"
#include "files/unstruc.h"
#include "model/model.h"
#include "runctl/startup.h"

namespace telvo {

namespace {

int LetterU() {
  ReadBusyFlag = 1;
  const int r = ReadUnstrucFile();
  // The view switches are released on every way out, also after a failure.
  ReadBusyFlag = 0;
  // A failed read has left its reason, with the file and the line, in the
  // status text and as the last line of the log.
  return r >= 0 ? 0 : 1;
}

int LetterH() {
  WriterBusyFlag = 1;
  WriteUnstrucFile();
  WriterBusyFlag = 0;
  return 0;
}

}  // namespace

TELVO_REGISTER(SetLetterAction('U', LetterU));
TELVO_REGISTER(SetLetterAction('H', LetterH));

}  // namespace telvo

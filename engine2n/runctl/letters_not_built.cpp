// Run letters E, F and O of "F 2": the concentration and bed restart files.
// Their writers and reader are not built yet; a letter that asks for one
// says so and ends the initial run there, so the run does not end as if the
// file had been written or read.
#include "control/dataset_registry.h"
#include "model/not_available.h"
#include "runctl/startup.h"

namespace telvo {

namespace {

int LetterE() {
  RefuseNotAvailable("F 2 E compres output");
  return 1;
}

int LetterF() {
  RefuseNotAvailable("F 2 F con2res output");
  return 1;
}

int LetterO() {
  RefuseNotAvailable("F 2 O compres and con2res input");
  return 1;
}

}  // namespace

TELVO_REGISTER(SetLetterAction('E', LetterE));
TELVO_REGISTER(SetLetterAction('F', LetterF));
TELVO_REGISTER(SetLetterAction('O', LetterO));

}  // namespace telvo

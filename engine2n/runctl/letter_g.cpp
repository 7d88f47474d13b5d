// Run letter G of "F 2": the initial water levels.
#include "control/dataset_registry.h"
#include "files/wlinit.h"
#include "model/model.h"
#include "runctl/startup.h"

namespace telvo {

namespace {

// G: the levels.  The initial run holds the start guard of the computations,
// so no computation shares the equation arrays with the fill.
int LetterG() {
  if (WlinitReload != 1) return 0;
  return ReadWlinit() < 0 ? 1 : 0;
}

}  // namespace

TELVO_REGISTER(SetLetterAction('G', LetterG));

}  // namespace telvo

// Run letter Y of "F 2": build the cell list.
#include "control/dataset_registry.h"
#include "grid/unstructure.h"
#include "model/runstate.h"
#include "runctl/startup.h"

namespace telvo {

namespace {

// A failed build ends the run letters like a failed grid read.
int LetterY() {
  const int result = Unstructure();
  if (result >= 0) return 0;
  // -1: the allocation failure has its own status text.
  if (result != -1) SetMessageText(" Error in grid generation, see boogie ");
  return 1;
}

}  // namespace

TELVO_REGISTER(SetLetterAction('Y', LetterY));

}  // namespace telvo

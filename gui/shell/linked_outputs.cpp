#include "gui/shell/linked_outputs.h"

#include "gui/shell/reader_command.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/runstate.h"
#include "runctl/letter_outputs.h"
#include "runctl/startup.h"

namespace telvo {

namespace {

// On the initial run's thread, before the first letter.
int TellLinkedOutputs() {
  const std::string refused = OutputsOverInputsRefusal(RunChoice);
  if (refused.empty()) return 0;
  // As the engine's refusal: the last line of `boogie` and the status text.
  BoogieTryPrintf("%s\n", refused.c_str());
  SetMessageText("%s", refused.c_str());
  const std::string text =
      refused +
      "\n\nThe letters of F 2 are not run: a computation would write over that input. Compute > Waterflow, "
      "Sediments and Waterquality refuse for the same reason until the link is mended (remove it, or put a file "
      "of its own in its place); then File > Read unstruc file and Read result file show the case.";
  NoteStartupRefusal({{refused, text}, true});
  return 1;
}

}  // namespace

void GoOnAfterLinkedOutputs() { LetterOutputsRoutine = TellLinkedOutputs; }

std::string LinkedOutputRefusal(char letter) {
  const char letters[2] = {letter, 0};
  return OutputsOverInputsRefusal(letters);
}

}  // namespace telvo

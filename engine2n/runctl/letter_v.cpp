// Run letter V of "F 2": bed levels from the measured points of `geodata`.
#include "control/dataset_registry.h"
#include "grid/bed_levels.h"
#include "runctl/startup.h"

namespace telvo {

namespace {

// The interpolation reports in `boogie.bed` and the status text; the letters
// go on whatever it found.
int LetterV() {
  InterpolateBedLevels();
  return 0;
}

}  // namespace

TELVO_REGISTER(SetLetterAction('V', LetterV));

}  // namespace telvo

// Run letter V of "F 2": bed levels from the measured points of `geodata`.
#include "control/dataset_registry.h"
#include "grid/bed_levels.h"
#include "runctl/startup.h"

namespace telvo {

namespace {

// The interpolation reports in `boogie.bed` and the status text; the letters
// go on whatever it found, but for a file with a value that is not a number.
int LetterV() { return InterpolateBedLevels() < 0 ? 1 : 0; }

}  // namespace

TELVO_REGISTER(SetLetterAction('V', LetterV));

}  // namespace telvo

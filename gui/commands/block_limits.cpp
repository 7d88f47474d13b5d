#include "gui/commands/block_limits.h"

#include <cstdio>

#include "gui/dialogs/cwarning.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/output_file.h"

namespace telvo {

bool AppendToBoogie(const char* text) {
  // A log held open by a reader is written through its handle.
  if (BoogieIsOpen()) {
    BoogiePrintf("%s", text);
    return true;
  }
  OutputFile out;
  FILE* f = OpenAppended(out, "boogie");
  if (!f) return false;
  std::fputs(text, f);
  ReturnOnWriteFailure keepRunning;
  return CloseOutput(out);
}

void RefuseWithLines(const char* lines) {
  AppendToBoogie(lines);
  ShowWarning(lines);
}

bool RefuseTooManyBlocks() {
  if (NoBlocks < MaxBlocks) return false;
  RefuseWithLines("Error: Too many blocks, at most 99\n");
  return true;
}

bool RefuseBlockBeyondGrid(int iLast, int jLast) {
  if (iLast <= NoGridLinesI - 2 && jLast <= NoGridLinesJ - 2) return false;
  char lines[200];
  std::snprintf(lines, sizeof lines,
                "Error, increase G 1 values in control file and try again\n"
                "The two first integers on G 1 data set should be at least %d %d\n",
                iLast + 2, jLast + 2);
  RefuseWithLines(lines);
  return true;
}

}  // namespace telvo

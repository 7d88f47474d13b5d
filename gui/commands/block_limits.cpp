#include "gui/commands/block_limits.h"

#include <cstdio>

#include "gui/dialogs/cwarning.h"
#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

void RefuseWithLines(const char* lines) {
  // The box tells the user where the log cannot take the lines.
  BoogieTryPrintf("%s", lines);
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

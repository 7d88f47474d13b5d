/*
 * Tests a new or resized block against the block table and the structured arrays; a caller that
 * gets true must stop before changing anything. Both tests refuse through one routine, so the log
 * and the warning box carry the same text.
 */
#include "gui/commands/block_limits.h"

#include <cstdio>

#include "gui/dialogs/cwarning.h"
#include "gui/draw/plot_text.h"
#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

void RefuseWithLines(const char* lines) {
  // The box tells the user where the log cannot take the lines.
  BoogieTryPrintf("%s", lines);
  ShowWarning(lines);
}

bool RefuseTooManyBlocks() {
  // With 98 blocks one more fits; with 99 the table is full.
  if (NoBlocks < MaxBlocks) return false;
  RefuseWithLines("Error: Too many blocks, at most 99\n");
  return true;
}

bool RefuseBlockBeyondGrid(int iLast, int jLast) {
  // An iLast of 10 passes with 12 grid lines and is refused with 11, where the text then asks for
  // 12.
  const bool shortI = iLast > NoGridLinesI - 2, shortJ = jLast > NoGridLinesJ - 2;
  if (!shortI && !shortJ) return false;
  // The line names the value that is short, and what it is now.
  char needs[160];
  if (shortI && shortJ)
    std::snprintf(needs, sizeof needs, "The two first integers on G 1 data set should be at least %d %d (they are %d %d)",
                  iLast + 2, jLast + 2, NoGridLinesI, NoGridLinesJ);
  else if (shortI)
    std::snprintf(needs, sizeof needs,
                  "The first integer on G 1 data set (lines in I) should be at least %d (it is %d; the second is enough)",
                  iLast + 2, NoGridLinesI);
  else
    std::snprintf(needs, sizeof needs,
                  "The second integer on G 1 data set (lines in J) should be at least %d (it is %d; the first is enough)",
                  jLast + 2, NoGridLinesJ);
  char lines[240];
  std::snprintf(lines, sizeof lines, "Error, increase G 1 values in control file and try again\n%s\n", needs);
  RefuseWithLines(lines);
  return true;
}

std::string BlockGridLines(const BlockRecord& r) {
  return FormatTextBuffer("%d by %d grid lines (i %d to %d, j %d to %d)", r.ILast - r.IFirst + 2,
                          r.JLast - r.JFirst + 2, r.IFirst - 1, r.ILast, r.JFirst - 1, r.JLast);
}

}  // namespace telvo

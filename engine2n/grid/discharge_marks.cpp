/*
 * Clears the old marks, checks the point counts of all active groups, and only then matches points
 * and marks columns.
 */
#include "grid/discharge_marks.h"

#include "grid/discharge_search.h"

namespace telvo {

void MarkDischargeCells() {
  for (int c = 1; c <= NoCells; ++c) CdischargeGroup[c] = 0;
  bool any = false;
  for (int g = 1; g <= 9; ++g)
    if (GroupActive(g)) {
      RefuseGroupPoints(g);
      any = true;
    }
  if (!any) return;
  CollectSearchCandidates();
  // Groups run in rising order, so a cell reached by two keeps the higher group's mark.
  for (int g = 1; g <= 9; ++g) {
    if (!GroupActive(g)) continue;
    const DischargeGroup& d = DischargeGroups[g];
    const int mark = GroupMark(g);
    for (int p = 0; p < d.NoPoints; ++p)
      WalkGroupColumn(d, MatchPoint(d.X[p], d.Y[p]), [mark](int c, int) { CdischargeGroup[c] = mark; });
  }
}

}  // namespace telvo

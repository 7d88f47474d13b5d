/*
 * Clears, stamps and prints the wall-clock slots; 0 means unset, so slots must be cleared before a
 * pass that may skip them.
 */
#include "flow/flow_clock.h"

#include "model/boogie.h"

namespace telvo {

void FirstCheckpoint() {
  ClearClockSlots(2, 25);
  Checkpoint(1);
}

void ClearClockSlots(int first, int last) {
  for (int i = first; i <= last; ++i) OmpTime[i] = 0.0;
}

void WriteClockLines(const char* head, int first, int last) {
  double previous = OmpTime[first - 1] > 0.0 ? OmpTime[first - 1] : OmpTime[0];
  for (int i = first; i <= last; ++i) {
    const double t = OmpTime[i];
    if (!(t > 0.0)) {
      BoogiePrintf("%sOpenMP %d = %.16g, %16lf\n", head, i, 0.0, 0.0);
      continue;
    }
    // Slots at 10, unset and 14 s give the third line a step of 4.
    BoogiePrintf("%sOpenMP %d = %.16g, %16lf\n", head, i, t - OmpTime[0], t - previous);
    previous = t;
  }
}

}  // namespace telvo

/*
 * Sets `TimeStep` by a forward scan of the `timei` rows, with the last row as the fallback.
 */
#include "sediment/timei_time_step.h"

#include "model/model.h"

namespace telvo {

void TimeStepOfTimeiRow() {
  if (TimeiStepFlag != 1 || NoTimeiRows < 1) return;
  int r = NoTimeiRows - 1;
  for (int n = 0; n < NoTimeiRows; ++n)
    if (TimeiTimes[n] >= stime) {
      r = n;
      break;
    }
  TimeStep = TimeiStep[r];
}

}  // namespace telvo

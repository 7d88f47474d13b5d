// Discharge groups across the ends of the benchmarks' channel
// (channel_grid.h): one polyline point at the centre of every column's side.
#pragma once

#include "bench/channel_case.h"
#include "model/model.h"

namespace telvo::bench {

// Group g across the end at x, `discharge` l/s in (inflow 1) or out, over
// the nj columns of the channel.
inline void FillChannelGroup(int g, int inflow, double x, double discharge, int nj = NJ) {
  DischargeGroup& d = DischargeGroups[g];
  d.Inflow = inflow;
  d.LevelFrom = 1;
  d.LevelTo = 151;
  d.Discharge = discharge;
  d.NoPoints = nj;
  for (int j = 2; j <= nj + 1; ++j) {
    d.X[j - 2] = x;
    d.Y[j - 2] = 0.5 * (GridY[1][j - 1] + GridY[1][j]);
  }
}

}  // namespace telvo::bench

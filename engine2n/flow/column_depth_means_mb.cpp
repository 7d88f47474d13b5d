/*
 * Each column is walked twice: once to sum volume-weighted U and V, once to add the shift.
 */
#include "flow/column_depth_means_mb.h"

#include "flow/column_walk.h"
#include "model/model.h"

namespace telvo {

void DepthMeansFromDepthAveraged() {
  ForDepthAveragedColumns(ColumnBlocks::Ordinary, [](int top, int da) {
    double volume = 0.0, u = 0.0, v = 0.0;
    ForColumnDown(top, [&](int c) {
      volume += Volume[c];
      u += Volume[c] * Cvelx[c];
      v += Volume[c] * Cvely[c];
    });
    // A column whose volume is zero or NaN keeps its velocities, avoiding the division below.
    if (!(volume > 0.0)) return;
    const double du = Cvelx[da] - u / volume, dv = Cvely[da] - v / volume;
    ForColumnDown(top, [&](int c) {
      Cvelx[c] += du;
      Cvely[c] += dv;
    });
  });
}

}  // namespace telvo

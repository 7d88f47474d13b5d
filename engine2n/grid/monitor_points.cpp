#include "grid/monitor_points.h"

#include <algorithm>

#include "model/model.h"

namespace telvo {

void MapMonitorPoints() {
  const int groups = std::min(NoTimeoGroups, MaxTimeoGroups);
  for (int g = 0; g < groups; ++g) {
    TimeoGroup& t = TimeoGroups[g];
    const int points = std::min(t.NoPoints, 25);
    for (int p = 0; p < points; ++p) {
      const int i = t.I[p], j = t.J[p];
      // Points given by a cell number (I 0), or by a column outside the
      // grid, keep their cell.
      if (i <= 0 || i > NoGridLinesI + 1 || j < 0 || j > NoGridLinesJ + 1) continue;
      int c = (int)GridZ[i][j][0];
      if (t.Level[p] >= 0)
        for (int up = 0; up < t.Level[p] && c > 0 && Ccellt[c] > 0; ++up) c = Ccellt[c];
      t.Cell[p] = c;
    }
  }
}

}  // namespace telvo

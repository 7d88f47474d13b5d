#include "grid/horizontal_areas.h"

#include <cmath>

#include "model/model.h"

namespace telvo {

void ComputeHorizontalAreas() {
  if (GridX.empty() || m_armap.empty()) return;
  for (int b = 1; b <= NoBlocks && b < MaxBlockRecords; ++b) {
    const BlockRecord& r = Blocks[b];
    // The depth-averaged block stands for the columns of the others; its
    // record holds no grid range of its own.
    if (r.GridLevel != 0 || r.Type == 1) continue;
    for (int i = r.IFirst; i <= r.ILast; ++i)
      for (int j = r.JFirst; j <= r.JLast; ++j) {
        const double a = 0.5 * std::fabs((GridX[i][j] - GridX[i - 1][j - 1]) * (GridY[i - 1][j] - GridY[i][j - 1]) -
                                         (GridY[i][j] - GridY[i - 1][j - 1]) * (GridX[i - 1][j] - GridX[i][j - 1]));
        if (a < 1e-20) {
          m_armap[i][j] = 0.0;
          continue;
        }
        m_armap[i][j] = a;
        // Each corner takes its own bed level, so a point shared by two
        // blocks gets the same value from either.
        const int ci[4] = {i, i - 1, i - 1, i}, cj[4] = {j, j, j - 1, j - 1};
        for (int n = 0; n < 4; ++n) GridPointValues[0][ci[n]][cj[n]] = GridZ[ci[n]][cj[n]][1];
      }
  }
}

}  // namespace telvo

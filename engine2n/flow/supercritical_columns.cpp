/*
 * Walks each water column up from its bottom cell twice, first to sum depth, speed, pressure and
 * correction, then to write the means back if the flow is supercritical.
 */
#include "flow/supercritical_columns.h"

#include <algorithm>
#include <cmath>

#include "flow/cell_links.h"
#include "model/model.h"

namespace telvo {

void SupercriticalColumns() {
  if (Bcell.empty()) return;
  const int first = std::max(ColumnStart, 1);
  const int last = (int)std::min<idx_t>(ColumnEnd, Bcell.size() - 1);
  for (int b = first; b <= last; ++b) {
    const int bottom = Bcell[b];
    if (!IsCellLink(bottom)) continue;
    double h = 0.0, speed = 0.0, p = 0.0, q = 0.0;
    int n = 0;
    ForCellsUp(bottom, [&](int c) {
      h += Ckdist[c];
      speed += std::sqrt(Cvelx[c] * Cvelx[c] + Cvely[c] * Cvely[c]);
      p += Pres[c];
      q += Cf[c];
      ++n;
    });
    // Ckdist is half a cell's height: values 0.1 and 0.15 give h = 0.5, so u must exceed about
    // 2.21.
    h *= 2;
    const double u = speed / n;
    // A Froude number of exactly 1 leaves the column as it is.
    if (!(u * u > 9.81 * h)) continue;
    const double meanP = p / n, meanQ = q / n;
    ForCellsUp(bottom, [&](int c) {
      Pres[c] = meanP;
      Cf[c] = meanQ;
    });
  }
}

}  // namespace telvo

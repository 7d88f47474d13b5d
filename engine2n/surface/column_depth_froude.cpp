/*
 * Walks each column up from its bottom cell and turns the sums into depth, Froude number and, on
 * request, mean pressure.
 */
#include "surface/column_depth_froude.h"

#include <cmath>

#include "model/model.h"

namespace telvo {

void ColumnDepthFroude(int first, int last) {
  const bool meanPressure = (SurfaceF233 == 6 || SurfaceF233 == 7) && !Bpressure.empty();
  for (int k = first; k <= last; ++k) {
    double S = 0.0, Q = 0.0, P = 0.0;
    int n = 0;
    for (int c = Bcell[k]; c > 0 && n < NoCells; c = Ccellt[c], ++n) {
      S += Ckdist[c];
      Q += (Cvelx[c] * Cvelx[c] + Cvely[c] * Cvely[c]) * Ckdist[c];
      P += Pres[c];
    }
    // Ckdist is half a cell height: two cells with 0.5 each make a depth of 2.
    Bdepth[k] = 2.0 * S;
    // A column without cells has no speed to speak of: 0, not 0/0.
    Bfroude[k] = S > 0.0 ? std::sqrt(Q / S) / std::sqrt(9.81 * 2.0 * S) : 0.0;
    if (meanPressure) Bpressure[k] = n > 0 ? P / n : 0.0;
  }
}

}  // namespace telvo

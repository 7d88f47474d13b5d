/*
 * Mixes all three velocity components of mapped cells in one serial pass.
 */
#include "flow/nearest_cells.h"

#include "model/model.h"

namespace telvo {

void BlendNearestVelocities() {
  if (NoNestEntries <= 0 || NearestBlend <= 1e-8) return;
  const double f = NearestBlend;
  for (int c = 1; c <= NoCells; ++c) {
    const int n = Cnearest[c];
    if (n <= 0) continue;
    // With f 0.25, own 2 and nearest 4 give 2.5.
    Cvelx[c] = f * Cvelx[n] + (1 - f) * Cvelx[c];
    Cvely[c] = f * Cvely[n] + (1 - f) * Cvely[c];
    Cvelz[c] = f * Cvelz[n] + (1 - f) * Cvelz[c];
  }
}

}  // namespace telvo

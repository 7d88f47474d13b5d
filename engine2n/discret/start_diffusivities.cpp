/*
 * Fills both diffusivities of each cell from that cell's own k and epsilon.
 */
#include "discret/start_diffusivities.h"

#include <algorithm>

#include "model/model.h"

namespace telvo {

void StartDiffusivities(int first, int last) {
  const int m = TurbulenceModel;
  const bool timeScale = m == 15 || m == 16;
  const bool keepsVertical = m >= 14;
  for (int c = first; c <= last; ++c) {
    const double k = Ckinen[c], e = Cepsilon[c];
    // With k and epsilon both 0, 1e-20 makes the quotient 0 instead of 0/0; MaxGamma caps the sum,
    // additions included.
    Cgamma[c] = timeScale ? k / (e + 1e-20) : std::min(MaxGamma, 90 * k * k / (e + 1e-20) + MinGamma + ArtEddyVisc);
    Cgammaz[c] = keepsVertical ? 0.0 : Cgamma[c];
  }
}

}  // namespace telvo

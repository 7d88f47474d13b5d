#include "discret/coriolis.h"

#include <cmath>

#include "model/model.h"

namespace telvo {

void CoriolisSource() {
  const int eq = Equation;
  if (CoriolisFlag != 1 || (eq != 1 && eq != 2)) return;
  const double f = CoriolisParameter;
  for (int c = CellFirst; c <= CellLast; ++c) {
    const double u = Cvelx[c], v = Cvely[c];
    const double r = CoriolisApFactor * std::sqrt(2 * Volume[c] * Ckdist[c]);
    const double s = 1000 * f * (eq == 1 ? v : u);
    if (eq == 1)
      Csource[c] += s * Volume[c];
    else
      Csource[c] -= s * Volume[c];
    // V's centre term also subtracts u, not v: earlier runs' results depend on it.
    Cap[c] += std::fabs(s - 1000 * u) * r;
  }
}

}  // namespace telvo

#include "discret/sediment_buoyancy.h"

#include "model/model.h"

namespace telvo {

void SedimentBuoyancySource() {
  // Smaller factors are accepted by "F 18" but switch nothing on.
  if (!(SedBuoyancy > 0.001)) return;
  for (int c = CellFirst; c <= CellLast; ++c)
    Csource[c] -= Volume[c] * 1000 * 9.81 * SedimentDensity * SedBuoyancy * Cconc[0][c];
}

}  // namespace telvo

#include "sediment/displacement_fluxes.h"

#include "model/model.h"

namespace telvo {

void DisplacementFaceFluxes(int first, int last) {
  const int c0 = CellFirst, c9 = CellLast;
#pragma omp parallel for schedule(static)
  for (int c = c0; c <= c9; ++c) {
    const int f = Csurft[c];
    if (Ccellt[c] > 0 || f <= 0) continue;
    Fflux[f] = (Cvelz[c] * Fareaz[f] + Cvelx[c] * Fareax[f]) * 1000;
  }
#pragma omp parallel for schedule(static)
  for (int f = first; f <= last; ++f) {
    if (Ftype1[f] != 6 || Ftype2[f] != 5) continue;
    const int c1 = Fcell1[f], c2 = Fcell2[f];
    Fflux[f] = ((Cvelx[c1] + Cvelx[c2]) * Fareax[f] + (Cvely[c1] + Cvely[c2]) * Fareay[f]) * 500;
  }
}

}  // namespace telvo

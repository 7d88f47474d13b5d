/*
 * Fills Fflux from the displacements in passes that overwrite one another, so the general pass and
 * its finish must run before the top faces and the column faces get their own forms.
 */
#include "sediment/displacement_fluxes.h"

#include "flow/face_fluxes.h"
#include "model/model.h"
#include "sediment/stress_chunks.h"

namespace telvo {

namespace {

void TopFaces(int a, int b) {
  for (int c = a; c <= b; ++c) {
    const int f = Csurft[c];
    if (Ccellt[c] > 0 || f <= 0) continue;
    Fflux[f] = (Cvelz[c] * Fareaz[f] + Cvelx[c] * Fareax[f]) * 1000;
  }
}

void FacesInColumns(int a, int b) {
  for (int f = a; f <= b; ++f) {
    if (Ftype1[f] != 6 || Ftype2[f] != 5) continue;
    const int c1 = Fcell1[f], c2 = Fcell2[f];
    // 500 is 1000 times the half of a mean: x displacements 0.002 and 0.004 on Fareax 2 give 6.
    Fflux[f] = ((Cvelx[c1] + Cvelx[c2]) * Fareax[f] + (Cvely[c1] + Cvely[c2]) * Fareay[f]) * 500;
  }
}

}  // namespace

void DisplacementFaceFluxes(int first, int last) {
  InStressChunks(first, last, FaceFluxesRange);
  FaceFluxesFinish(first, last);
  InStressChunks(CellFirst, CellLast, TopFaces);
  InStressChunks(first, last, FacesInColumns);
}

}  // namespace telvo

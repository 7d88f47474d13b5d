#include "discret/surface_slope.h"

#include "model/model.h"

namespace telvo {

void SurfaceSlopeSource(int equation) {
  if (F135Option <= 0 || (equation != 1 && equation != 2)) return;
  const Array1<double>& lateral = equation == 1 ? Fvec_x : Fvec_y;
  for (int c = CellFirst; c <= CellLast; ++c) {
    if (Ccellt[c] != 0) continue;
    const int s = Csurft[c];
    if (s <= 0) continue;
    // The down-slope component of gravity per unit volume: nx / nz is the
    // fall of the surface per metre along x.  A wall-like face has no slope
    // worth the name and would divide by almost nothing.
    const double nz = Fvec_z[s];
    if (!(nz > 1e-6)) continue;
    const double g = 9810 * lateral[s] / nz;
    // The whole column feels its surface's slope, also cells below the range.
    for (int b = c; b > 0; b = Ccellb[b]) Csource[b] += g * Volume[b];
  }
}

}  // namespace telvo

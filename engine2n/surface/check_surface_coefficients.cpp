/*
 * Walks the cell numbers, picks bottom cells with a noticeable correction and prints the
 * coefficients of those outside the accepted ranges; it changes no model data.
 */
#include "surface/check_surface_coefficients.h"

#include <cmath>

#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

void CheckSurfaceCoefficients() {
  for (int c = 0; c <= NoCells; ++c) {
    if (Ccellb[c] != 0 || !(std::fabs(Cf[c]) > 1e-10)) continue;
    const bool strange = Cap[c] < 1e-5 || Cae[c] < -1e-10 || Caw[c] < -1e-10 || Cas[c] < -1e-10 ||
                         Can[c] < -1e-10 || std::fabs(Cf[c]) > 10;
    if (!strange) continue;
    // Without the column map, column 0 is looked up; without Froude numbers, 0 is printed.
    const int column = Ccolumn.empty() ? 0 : Ccolumn[c];
    const double froude = Bfroude.empty() ? 0.0 : Bfroude[column];
    BoogiePrintf("Warning, strange values in surface algorithm, F 36 %d, cell %d\n", SurfaceAlgorithm, c);
    BoogiePrintf("Cap, Cae, Caw, Cas, Can, Cf, Csource = %lf %lf %lf %lf %lf %lf %lf\n", Cap[c], Cae[c], Caw[c],
                 Cas[c], Can[c], Cf[c], Csource[c]);
    BoogiePrintf("Froude no.: %lf\n", froude);
  }
}

}  // namespace telvo
